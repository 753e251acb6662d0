// Sound names for data files, dumps and logs.
#include "game/sound/sound_ids.h"

#include <array>

namespace OstrilonGame {

namespace {
constexpr std::array<std::string_view, SOUND_COUNT> NAMES{"SFX_SONIC_BRAND",
                                                          "BGM",
                                                          "WIN",
                                                          "CHEER",
                                                          "THUMBS",
                                                          "LOSE",
                                                          "UI_ACCEPT",
                                                          "UI_BACK",
                                                          "UI_RESET",
                                                          "SFX_FAILED",
                                                          "SFX_SUCCESS",
                                                          "SFX_IMPACT_1",
                                                          "SFX_IMPACT_2",
                                                          "SFX_IMPACT_3",
                                                          "SFX_POP_BUBBLE",
                                                          "SFX_RECEIVE_CASH",
                                                          "SFX_COLLECT_1",
                                                          "SFX_COLLECT_2",
                                                          "SFX_COLLECT_3",
                                                          "SFX_COLLECT_4",
                                                          "SFX_WHOOSH_1",
                                                          "SFX_WHOOSH_2",
                                                          "SFX_WHOOSH_3",
                                                          "SFX_WHOOSH_4",
                                                          "SFX_SPRING_BOUNCE",
                                                          "SFX_FAN",
                                                          "SFX_DRAW",
                                                          "SFX_STROKE_LAND",
                                                          "SFX_CHARACTER_LAND"};
}  // namespace

std::string_view SoundName(int id) {
    if (id == -1) return "EMPTY";
    return id >= 0 && id < SOUND_COUNT ? NAMES[static_cast<size_t>(id)] : "UNKNOWN";
}

std::string_view SoundName(SoundIDs id) {
    return SoundName(static_cast<int>(id));
}

std::optional<SoundIDs> SoundFromName(std::string_view name) {
    if (name == "EMPTY") return SoundIDs::EMPTY;
    for (int i = 0; i < SOUND_COUNT; ++i) {
        if (NAMES[static_cast<size_t>(i)] == name) return static_cast<SoundIDs>(i);
    }
    return std::nullopt;
}

std::vector<std::pair<std::string, SoundIDs>> SoundIdNames() {
    std::vector<std::pair<std::string, SoundIDs>> out{{"EMPTY", SoundIDs::EMPTY}};
    for (int i = 0; i < SOUND_COUNT; ++i)
        out.emplace_back(std::string(NAMES[static_cast<size_t>(i)]), static_cast<SoundIDs>(i));
    return out;
}

std::string_view SoundTypeName(SoundType type) {
    switch (type) {
        case SoundType::MUSIC:
            return "MUSIC";
        case SoundType::SFX:
            return "SFX";
        case SoundType::AMBIENCE:
            return "AMBIENCE";
    }
    return "SFX";
}

}  // namespace OstrilonGame
