// Feedback: the sounds, haptics and marks of right and wrong moves, and the easing they glide with.
#include "game/levels/trick/feedback.h"

#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "game/levels/trick/trick_level.h"
#include "game/services/game_application.h"
#include "game/sound/sound_system.h"
#include "game/ui/input_wrapper.h"

namespace TrickyTest {

void Feedback::Haptic(Corvane::UIFeedbackType type) {
    Corvane::GameApplication::Instance().GenerateHapticFeedback(type);
}

// A null level skips the mark, but the sound and haptic still play.
void Feedback::Wrong(Level* level, const engine::Vector3& position) {
    OstrilonGame::SoundSystem::Play(OstrilonGame::SoundIDs::SFX_FAILED);
    Haptic(Corvane::UIFeedbackType::Error);
    if (level) level->TriggerErrorAt(position);
}

void Feedback::Right(Level* level, const engine::Vector3& position, bool mark) {
    OstrilonGame::SoundSystem::Play(OstrilonGame::SoundIDs::SFX_SUCCESS);
    Haptic(Corvane::UIFeedbackType::Success);
    if (mark && level) level->TriggerCorrectAt(position);
}

// Fast start, slow finish: from 0 to 10 at t = 0.5 this gives 10 * (1 - 0.25) = 7.5. The clamp
// lets callers pass a time that has run over.
float Feedback::EaseOut(float start, float end, float t) {
    t = engine::Mathf::Clamp01(t);
    return start + (end - start) * (1 - (1 - t) * (1 - t));
}

// Slow start, fast finish: from 0 to 10 at t = 0.5 this gives 2.5.
float Feedback::EaseIn(float start, float end, float t) {
    t = engine::Mathf::Clamp01(t);
    return start + (end - start) * t * t;
}

// On false, out is left as it was, so read it only after true. Dropping z keeps later distances
// and offsets in the 2D plane.
bool Feedback::TouchWorld(engine::Vector3& out) {
    if (OstrilonGame::InputWrapper::TouchCount() < 1 || !engine::Camera::Main()) return false;
    out = OstrilonGame::InputWrapper::GetWorldTouchPosition(0);
    out.z = 0;
    return true;
}

}  // namespace TrickyTest
