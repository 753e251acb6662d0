// BrainItem: waking, delivery to the character, and the loss when it comes to rest elsewhere.
#include "game/draw/brain_item.h"

#include "engine/core/game_object.h"
#include "engine/physics3d/rigidbody.h"
#include "game/core/game_system.h"
#include "game/draw/character.h"
#include "game/draw/draw_level.h"
#include "game/sound/sound_system.h"

namespace DrawPuzzle3DGame {

// Carries the brain from frozen to either delivery or loss. OnCreate freezes the body and
// TriggerAction frees it; from then on UpdateLevel watches its speed, while OnCollisionEnter looks
// for the character. That handler also sets isFirstContact, which the countdown needs before it
// can start, so a brain still at zero speed just after release does not begin to lose in mid-air.
void BrainItem::OnCreate() {
    ActionItem::OnCreate();
    if (engine::Rigidbody* b = body.Get()) b->SetKinematic(true);
}

void BrainItem::TriggerAction() {
    isInAction = true;
    if (engine::Rigidbody* b = body.Get(); b && b->IsKinematic()) b->SetKinematic(false);
}

void BrainItem::TriggerFloating() {
    isFloating = true;
    if (engine::Rigidbody* b = body.Get()) b->SetKinematic(true);
}

void BrainItem::OnCollisionEnter(const engine::Collision& collision) {
    Level* l = GetLevel();
    if (!l || IsDeleted()) return;
    isFirstContact = true;
    engine::Rigidbody* other = collision.rigidbody;
    if (!other || other->GetGameObject().Layer() != l->PlayerLayer()) return;
    Character* character = other->GetComponent<Character>();
    if (!character) return;
    if (auto* sound = OstrilonGame::SoundSystem::Instance())
        sound->PlayRandomSFX(OstrilonGame::SoundIDs::SFX_COLLECT_1, OstrilonGame::SoundIDs::SFX_COLLECT_4);
    OstrilonGame::GameSystem::Instance().TriggerHaptic(Corvane::UIFeedbackType::Success);
    Delete();
    character->TriggerHitBrainFX();
    character->TriggerFinish();
}

void BrainItem::UpdateLevel(float dt) {
    ActionItem::UpdateLevel(dt);
    Level* l = GetLevel();
    const engine::Rigidbody* b = body.Get();
    if (!l || !b || !isInAction || isFloating) return;
    const float speed = b->Velocity().Magnitude();
    // ticker is also the state: above 0 a countdown runs, at 0 none does. A frame at or above
    // STILL_SPEED puts it back to 0, so the two seconds must be unbroken: a brain nudged after 1.5
    // s starts again from 2.
    if (ticker > 0) {
        if (speed < STILL_SPEED) {
            ticker -= dt;
            if (ticker <= 0) {
                l->TriggerLose();
                TriggerFinish();
            }
        } else {
            ticker = 0;
        }
    } else if (isFirstContact && speed <= STILL_SPEED) {
        ticker = FAIL_TIMER;
    }
}

}  // namespace DrawPuzzle3DGame
