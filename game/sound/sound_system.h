// SoundSystem and SoundIDs: the game's sounds by identifier. This stand-in logs what it would play.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace OstrilonGame {

/// The sounds start-up and play name; the full list arrives with the sound system.
enum class SoundIDs { BGM = 0, UI_ACCEPT = 1, WIN = 2, LOSE = 3, SFX_SONIC_BRAND = 4 };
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
