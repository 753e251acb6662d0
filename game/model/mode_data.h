// ModeData: one game mode of "Data/mode_data" (index, banner, level count, unlock threshold).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/model/ini_reader.h"

namespace OstrilonGame {

struct ModeData {
    std::string name;        // the section name, also the mode's unlock key in the preferences store
    int ID = 0;              // must equal the section's position in the file
    std::string BannerPath;  // resource path of the banner image
    int MaxLevels = 0;       // consecutive entries of the level list that belong to the mode
    int unlockLevel = 0;     // completed levels at which the mode unlocks
};

/// Reads the modes of a parsed "Data/mode_data", in file order. nullopt with `error` set when a key is
/// missing or not a number, or an "id" differs from the section's position.
std::optional<std::vector<ModeData>> ReadModes(const IniDocument& doc, std::string* error);

}  // namespace OstrilonGame
