// ButtonItem: forwarding presses to scene events.
#include "game/levels/trick/button_item.h"

#include "game/services/game_application.h"

namespace TrickyTest {

void ButtonItem::OnTouchDown(const engine::TouchInfo& info) {
    (void)info;
    // Fires at the press itself, before it is known whether a tap follows, so it may have no
    // matching buttonUpEvent.
    buttonDownEvent.Invoke();
}

void ButtonItem::OnTap(const engine::TouchInfo& info) {
    (void)info;
    // With EMPTY the haptic is skipped along with the sound, but buttonUpEvent still fires.
    if (pressedID != OstrilonGame::SoundIDs::EMPTY) {
        OstrilonGame::SoundSystem::Play(pressedID);
        Corvane::GameApplication::Instance().GenerateHapticFeedback(Corvane::UIFeedbackType::Selection);
    }
    buttonUpEvent.Invoke();
}

}  // namespace TrickyTest
