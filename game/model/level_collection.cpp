// Parsing the level collection and looking levels up by name.
#include "game/model/level_collection.h"

#include <nlohmann/json.hpp>

namespace OstrilonGame {

namespace {
bool ReadString(const nlohmann::json& item, const char* key, bool required, std::string& out, size_t index,
                std::string* error) {
    auto it = item.find(key);
    if (it == item.end() || it->is_null()) {
        if (!required) return true;
    } else if (it->is_string()) {
        out = it->get<std::string>();
        if (!required || !out.empty()) return true;
    }
    if (error)
        *error = "LevelCollection: at /items/" + std::to_string(index) + "/" + key + ": expected a" +
                 (required ? " non-empty string" : " string or null");
    return false;
}
}  // namespace

std::optional<LevelCollection> LevelCollection::Parse(std::string_view text, std::string* error) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        if (error) *error = "LevelCollection: expected a JSON object";
        return std::nullopt;
    }
    auto items = json.find("items");
    if (items == json.end() || !items->is_array()) {
        if (error) *error = "LevelCollection: at /items: expected an array";
        return std::nullopt;
    }
    LevelCollection collection;
    for (size_t i = 0; i < items->size(); ++i) {
        const auto& entry = (*items)[i];
        if (!entry.is_object()) {
            if (error) *error = "LevelCollection: at /items/" + std::to_string(i) + ": expected an object";
            return std::nullopt;
        }
        LevelItem item;
        if (!ReadString(entry, "name", true, item.name, i, error) ||
            !ReadString(entry, "scene", true, item.scene, i, error) ||
            !ReadString(entry, "data", false, item.data, i, error))
            return std::nullopt;
        collection.items.push_back(std::move(item));
    }
    collection.BuildMap();
    return collection;
}

void LevelCollection::BuildMap() {
    byName.clear();
    for (size_t i = 0; i < items.size(); ++i)
        byName[items[i].name] = i;
}

const LevelItem* LevelCollection::Find(std::string_view name) const {
    auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : &items[it->second];
}

}  // namespace OstrilonGame
