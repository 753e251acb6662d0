// Pieces::ActivePiece: taking a slot and the flight into it.
#include "game/levels/pieces/active_piece.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/hit_area.h"
#include "engine/math/easing.h"
#include "game/services/game_application.h"
#include "game/sound/sound_system.h"
#include "game/ui/input_wrapper.h"

namespace Pieces {

void ActivePiece::OnTouchDown(const engine::TouchInfo& info) {
    (void)info;
    if (isFlying || target || !ProcessesTouch() || OstrilonGame::InputWrapper::IsPointerOverUI(0)) return;
    Level* l = GetLevel();
    if (!l || !l->ProcessesTouch()) return;
    engine::Transform* slot = l->GetTargetTransform(ID);
    if (!slot) {
        SetLose();
        return;
    }
    Corvane::GameApplication::Instance().GenerateHapticFeedback(Corvane::UIFeedbackType::Selection);
    OstrilonGame::SoundSystem::Play(OstrilonGame::SoundIDs::SFX_POP_BUBBLE);
    target = engine::Handle<engine::GameObject>(&slot->GetGameObject());
    // A piece on its way no longer catches taps meant for the pieces it passes over.
    if (auto* area = GetGameObject().GetComponent<engine::HitArea>()) area->SetEnabled(false);
    startPosition = GetTransform().Position();
    startRotation = GetTransform().Rotation();
    startScale = GetTransform().LocalScale();
    ticker = 0;
    isFlying = true;
}

void ActivePiece::UpdateLevel(float dt) {
    if (!isFlying) return;
    engine::Transform* slot = Target();
    if (!slot) {
        isFlying = false;
        return;
    }
    ticker = std::min(ticker + dt, TIMER);
    const float t = engine::Easing::QuadOut(4 * ticker);
    GetTransform().SetPosition(engine::Vector3::Lerp(startPosition, slot->Position(), t));
    GetTransform().SetRotation(engine::Quaternion::Slerp(startRotation, slot->Rotation(), t));
    // Loose pieces may lie smaller than their slot; they grow to it on the way.
    GetTransform().SetLocalScale(engine::Vector3::Lerp(startScale, slot->LocalScale(), t));
    if (ticker < TIMER) return;
    isFlying = false;
    landedEvent.Invoke();
    if (Level* l = GetLevel()) l->CompleteFlying();
}

}  // namespace Pieces
