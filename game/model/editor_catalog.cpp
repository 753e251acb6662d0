// Builds the item catalogue from the parsed "Data/editor_catalogs" and "Data/editor_items".
#include "game/model/editor_catalog.h"

#include "game/services/logger.h"

namespace DrawPuzzle3DGame::Editor {
namespace {

std::string Value(const OstrilonGame::IniSection& section, std::string_view key) {
    const std::string* found = section.Find(key);
    return found ? *found : std::string();
}

}  // namespace

void EditorCatalog::Clear() {
    editorCatalogs.clear();
    editorCatalogsMap.clear();
    editorCatalogItems.clear();
    editorItemsMap.clear();
    loaded = false;
}

void EditorCatalog::Load(const OstrilonGame::IniDocument& catalogs, const OstrilonGame::IniDocument& items) {
    Clear();
    for (const auto& section : catalogs.sections) {
        editorCatalogsMap[section.name] = editorCatalogs.size();
        editorCatalogs.push_back({section.name, Value(section, "text"), Value(section, "iconPath")});
    }
    for (const auto& section : items.sections) {
        ItemData item{section.name, Value(section, "iconPath"), Value(section, "editTemplatePath"),
                      Value(section, "playTemplatePath"), Value(section, "category")};
        std::string cost = Value(section, "cost");
        if (auto parsed = OstrilonGame::ParseInt32(cost)) {
            item.cost = *parsed;
        } else {
            Corvane::Logger::Error(
                std::string(ITEMS_FILE) + ": cost of " + item.name + " is not an integer: \"" + cost + "\"",
                "[Load Data]");
        }
        item.recordFields = section.FindInt("recordFields").value_or(0);
        auto& list = editorCatalogItems[item.category];
        editorItemsMap[item.name] = {item.category, list.size()};
        list.push_back(std::move(item));
    }
    loaded = true;
}

const ItemData* EditorCatalog::GetEditorItemData(std::string_view name) const {
    auto found = editorItemsMap.find(name);
    if (found == editorItemsMap.end()) return nullptr;
    return &editorCatalogItems.find(found->second.first)->second[found->second.second];
}

const std::vector<ItemData>* EditorCatalog::GetEditorItemList(std::string_view category) const {
    auto found = editorCatalogItems.find(category);
    return found == editorCatalogItems.end() ? nullptr : &found->second;
}

const CatalogData* EditorCatalog::GetEditorCatalogData(int id) const {
    if (!loaded || id < 0 || id >= static_cast<int>(editorCatalogs.size())) return nullptr;
    return &editorCatalogs[static_cast<size_t>(id)];
}

const CatalogData* EditorCatalog::GetEditorCatalogData(std::string_view name) const {
    auto found = editorCatalogsMap.find(name);
    return found == editorCatalogsMap.end() ? nullptr : &editorCatalogs[found->second];
}

}  // namespace DrawPuzzle3DGame::Editor
