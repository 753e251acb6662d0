// GameConfig: the remote configuration's members, read from its JSON text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/game_parameters.h"

namespace OstrilonGame {

/// Every member with its default when absent. Lists are empty optionals when absent. A plain value.
struct GameConfig {
    // The application services' part.
    std::string cfgId = "localConfig";
    std::string debugCode;
    int adsFrequencyDef = 0;
    std::vector<std::string> levelsData;
    int pushNotificationMinLevel = 5;
    // The game's part.
    std::optional<std::vector<int>> modeLevels;
    int rateLevel = 5;
    GameParam gameParams;
    std::string discordLink;
    bool showXpromo = false;
    std::optional<std::vector<int>> dailyRewards;
    std::optional<std::vector<std::string>> ENLevels;
    int iqFactor = 96;
    int attMinLevel = 5;
    bool checkiOS145 = true;
    int MaxHearts = 10;
    int HeartTimer = 300;

    /// nullopt with `error` set when the text is not a JSON object. A member of the wrong type is left at
    /// its default and named in `warnings`, so one bad value does not lose the rest of the configuration.
    static std::optional<GameConfig> Parse(std::string_view text, std::string* error,
                                           std::vector<std::string>* warnings = nullptr);
};

}  // namespace OstrilonGame
