// LevelCollection: the build's map from level name to the scene that plays it and its data text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace OstrilonGame {

/// One entry: `data` is the resource path of the level's data text, "" for none.
struct LevelItem {
    std::string name;
    std::string scene;
    std::string data;
};

/// Parsed from the resource "LevelCollection" ({"items": [{"name", "scene", "data"}...]}). A plain value.
class LevelCollection {
public:
    /// nullopt with `error` set (JSON path and what was expected) when the text is malformed.
    static std::optional<LevelCollection> Parse(std::string_view text, std::string* error);

    const std::vector<LevelItem>& Items() const { return items; }
    /// The item of a name (a later item with the same name replaces an earlier one); nullptr when none.
    const LevelItem* Find(std::string_view name) const;

    std::vector<LevelItem> items;

private:
    void BuildMap();
    std::unordered_map<std::string, size_t> byName;
};

}  // namespace OstrilonGame
