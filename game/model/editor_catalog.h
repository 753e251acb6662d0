// The draw puzzles' item catalogue: the editor's tabs and the placeable items, from two data files.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/ini_reader.h"

namespace DrawPuzzle3DGame::Editor {

/// One catalogue tab ("Data/editor_catalogs").
struct CatalogData {
    std::string name;
    std::string text_id;
    std::string iconPath;
};

/// One placeable item ("Data/editor_items"); `name` is its name in the level text.
struct ItemData {
    std::string name;
    std::string iconPath;
    std::string editTemplatePath;
    std::string playTemplatePath;
    std::string category;
    int cost = 0;
    /// Fields of the item's level text record, the name included (key "recordFields"; 0 when absent).
    /// The play class's size answers must agree with it; the server checks uploads against it.
    int recordFields = 0;
};

/// The four collections the game system holds, filled once by Load. Lookups return nullptr for unknown
/// names and indices. Pointers stay valid until the next Load. Main thread only.
class EditorCatalog {
public:
    static constexpr const char* CATALOGS_FILE = "Data/editor_catalogs";
    static constexpr const char* ITEMS_FILE = "Data/editor_items";
    static constexpr const char* PLATFORMS = "platforms";

    /// Rebuilds everything from the two parsed files; a cost that is not an integer logs an error and
    /// gives 0.
    void Load(const OstrilonGame::IniDocument& catalogs, const OstrilonGame::IniDocument& items);
    void Clear();
    bool IsLoaded() const { return loaded; }

    const ItemData* GetEditorItemData(std::string_view name) const;
    const std::vector<ItemData>* GetEditorItemList(std::string_view category) const;
    const CatalogData* GetEditorCatalogData(int id) const;
    const CatalogData* GetEditorCatalogData(std::string_view name) const;
    int EditorCatalogsCount() const { return loaded ? static_cast<int>(editorCatalogs.size()) : 0; }

    std::vector<CatalogData> editorCatalogs;
    std::map<std::string, size_t, std::less<>> editorCatalogsMap;  ///< index into editorCatalogs
    std::map<std::string, std::vector<ItemData>, std::less<>> editorCatalogItems;
    std::map<std::string, std::pair<std::string, size_t>, std::less<>> editorItemsMap;  ///< category, index

private:
    bool loaded = false;
};

}  // namespace DrawPuzzle3DGame::Editor
