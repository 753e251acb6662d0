// SoundSystem and SoundIDs: the game's sounds by identifier. This stand-in logs what it would play.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace OstrilonGame {

/// The sounds start-up and play name; the full list arrives with the sound system.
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
};
/// The last SoundIDs value; names run from EMPTY to it.
constexpr int SOUND_ID_LAST = 25;
enum class SoundType { MUSIC = 0, SFX = 1, AMBIENCE = 2 };

std::string_view SoundName(SoundIDs id);

/// Bound to the scene "game"; Instance() is null outside it. Main thread only.
class SoundSystem : public engine::Component {
public:
    static constexpr const char* TAG = "[SoundSystem]";
    static SoundSystem* Instance() { return instance; }
    /// Plays through the instance when one exists; logs either way.
    static void Play(SoundIDs id, SoundType type = SoundType::SFX);

    void PlayBGM(SoundIDs id);
    void PlaySFX(SoundIDs id);
    const std::string& CurrentBGM() const { return currentBGM; }

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    static inline SoundSystem* instance = nullptr;
    std::string currentBGM;
};

}  // namespace OstrilonGame
