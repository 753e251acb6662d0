// SoundTrigger: lets scenes and animation events play a sound and a haptic.
#pragma once

#include "engine/core/component.h"
#include "game/services/ui_feedback_type.h"
#include "game/sound/sound_ids.h"

namespace OstrilonGame {

/// TriggerSFX plays `soundID` as a non-looping effect (nothing for EMPTY), then the haptic when asked.
/// Main thread only.
class SoundTrigger : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b);

    void TriggerSFX();

    SoundIDs soundID = SoundIDs::EMPTY;
    bool shouldTriggerHaptic = false;
    Corvane::UIFeedbackType hapticType = Corvane::UIFeedbackType::ImpactLight;
};

template <typename B>
void SoundTrigger::Reflect(B& b) {
    using Corvane::UIFeedbackType;
    b.Enum("soundID", &SoundTrigger::soundID, SoundIdNames())
        .Field("shouldTriggerHaptic", &SoundTrigger::shouldTriggerHaptic)
        .Enum("hapticType", &SoundTrigger::hapticType,
              {{"Selection", UIFeedbackType::Selection},
               {"ImpactLight", UIFeedbackType::ImpactLight},
               {"ImpactMedium", UIFeedbackType::ImpactMedium},
               {"ImpactHeavy", UIFeedbackType::ImpactHeavy},
               {"Success", UIFeedbackType::Success},
               {"Warning", UIFeedbackType::Warning},
               {"Error", UIFeedbackType::Error},
               {"Soft", UIFeedbackType::Soft}});
    b.Method("TriggerSFX", &SoundTrigger::TriggerSFX);
}

}  // namespace OstrilonGame
