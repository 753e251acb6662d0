// SoundSystem stand-in: names the sound it would play in the log.
#include "game/sound/sound_system.h"

#include "engine/core/log.h"

namespace OstrilonGame {

std::string_view SoundName(SoundIDs id) {
    static constexpr const char* NAMES[] = {"EMPTY",
                                            "SFX_SONIC_BRAND",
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
                                            "SFX_FAN"};
    int index = static_cast<int>(id) + 1;
    if (index < 0 || index > SOUND_ID_LAST + 1) return "UNKNOWN";
    return NAMES[index];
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
    if (id == SoundIDs::EMPTY) return;
    engine::Log::Info(TAG, "Play " + std::string(SoundName(id)));
}

}  // namespace OstrilonGame
