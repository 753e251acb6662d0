// SoundTrigger: the sound, then the haptic.
#include "game/sound/sound_trigger.h"

#include "game/services/game_application.h"
#include "game/sound/sound_system.h"

namespace OstrilonGame {

void SoundTrigger::TriggerSFX() {
    if (soundID != SoundIDs::EMPTY) {
        if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySFX(soundID);
    }
    if (shouldTriggerHaptic) Corvane::GameApplication::Instance().GenerateHapticFeedback(hapticType);
}

}  // namespace OstrilonGame
