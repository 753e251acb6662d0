// SoundSystem stand-in: names the sound it would play in the log.
#include "game/sound/sound_system.h"

#include "engine/core/log.h"

namespace OstrilonGame {

std::string_view SoundName(SoundIDs id) {
    switch (id) {
        case SoundIDs::BGM:
            return "BGM";
        case SoundIDs::UI_ACCEPT:
            return "UI_ACCEPT";
        case SoundIDs::WIN:
            return "WIN";
        case SoundIDs::LOSE:
            return "LOSE";
        case SoundIDs::SFX_SONIC_BRAND:
            return "SFX_SONIC_BRAND";
    }
    return "UNKNOWN";
}

void SoundSystem::Play(SoundIDs id, SoundType type) {
    if (!instance) {
        engine::Log::Info(TAG, "no sound system for " + std::string(SoundName(id)));
        return;
    }
    if (type == SoundType::MUSIC)
        instance->PlayBGM(id);
    else
        instance->PlaySFX(id);
}

void SoundSystem::PlayBGM(SoundIDs id) {
    currentBGM = SoundName(id);
    engine::Log::Info(TAG, "Play music " + currentBGM);
}

void SoundSystem::PlaySFX(SoundIDs id) {
    engine::Log::Info(TAG, "Play " + std::string(SoundName(id)));
}

}  // namespace OstrilonGame
