// SoundIDs and SoundType: the fixed list of the game's sounds (indices into the clip array) and channels.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace OstrilonGame {

enum class SoundIDs {
    EMPTY = -1,
    SFX_SONIC_BRAND = 0,
    BGM = 1,
    WIN = 2,
    CHEER = 3,
    THUMBS = 4,
    LOSE = 5,
    UI_ACCEPT = 6,
    UI_BACK = 7,
    UI_RESET = 8,
    SFX_FAILED = 9,
    SFX_SUCCESS = 10,
    SFX_IMPACT_1 = 11,
    SFX_IMPACT_2 = 12,
    SFX_IMPACT_3 = 13,
    SFX_POP_BUBBLE = 14,
    SFX_RECEIVE_CASH = 15,
    SFX_COLLECT_1 = 16,
    SFX_COLLECT_2 = 17,
    SFX_COLLECT_3 = 18,
    SFX_COLLECT_4 = 19,
    SFX_WHOOSH_1 = 20,
    SFX_WHOOSH_2 = 21,
    SFX_WHOOSH_3 = 22,
    SFX_WHOOSH_4 = 23,
    SFX_SPRING_BOUNCE = 24,
    SFX_FAN = 25,
    SFX_DRAW = 26,
    SFX_STROKE_LAND = 27,
    SFX_CHARACTER_LAND = 28,
};
/// The number of clips: every id from 0 below it names one.
inline constexpr int SOUND_COUNT = 29;
/// The last SoundIDs value; names run from EMPTY to it.
inline constexpr int SOUND_ID_LAST = SOUND_COUNT - 1;

enum class SoundType { MUSIC = 0, SFX = 1, AMBIENCE = 2 };

/// "UI_ACCEPT" for SoundIDs::UI_ACCEPT; "EMPTY" for -1 and "UNKNOWN" outside the list.
std::string_view SoundName(SoundIDs id);
std::string_view SoundName(int id);
/// The id of a name ("SFX_FAN"), or nullopt.
std::optional<SoundIDs> SoundFromName(std::string_view name);
/// Every name with its id, for data files ("soundID": "SFX_FAN").
std::vector<std::pair<std::string, SoundIDs>> SoundIdNames();
/// "MUSIC", "SFX", "AMBIENCE".
std::string_view SoundTypeName(SoundType type);

}  // namespace OstrilonGame
