// BombNumber::BombItem: popping up, drifting, the tap and the explosion's push.
#include "game/levels/bomb_number/bomb_item.h"

#include <algorithm>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "game/ui/input_wrapper.h"

namespace BombNumber {

// Runs one bomb from its appearance to its explosion. Setup gives it an id, label and tint and
// resets its growth; the frame update then enlarges it while the fixed update slows and
// straightens it. A touch is only reported through bombPressedEvent, and the level decides whether
// to call Pop. Once isPop is set, updates, touches and further Pop calls do nothing.
void BombItem::Setup(int bombId, const std::string& label, const engine::Color& color) {
    id = bombId;
    if (engine::TextLabel* text = content.Get()) text->text = label;
    if (engine::SpriteRenderer* sr = bombSR.Get()) sr->color = color;
    scale = 0;
    GetTransform().SetLocalScale(engine::Vector3(MIN_SCALE, MIN_SCALE, MIN_SCALE));
}

void BombItem::UpdateLevel(float dt) {
    if (isPop || scale >= ITEM_SCALE) return;
    // The cap makes the scale land exactly on ITEM_SCALE, which ends the growth through the test
    // above. From 0 to 1.25 at 2 per second takes 0.625 seconds.
    scale = std::min(ITEM_SCALE, scale + SCALE_SPEED * dt);
    const float s = std::max(MIN_SCALE, scale);
    GetTransform().SetLocalScale(engine::Vector3(s, s, s));
}

void BombItem::FixedUpdateLevel(float dt) {
    engine::Rigidbody2D* rb = body.Get();
    if (isPop || !rb) return;
    // Upright, so a 6 never reads as a 9.
    if (rb->AngularVelocity() != 0) rb->SetAngularVelocity(0);
    // Stopping the spin does not undo a turn already made, so the rotation is reset as well.
    if (GetTransform().LocalRotation() != engine::Quaternion::Identity())
        GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    // With drag 0.6 and a step of 0.02 seconds the velocity is multiplied by 0.988. The floor of 0
    // keeps a very long step from reversing the drift.
    if (drag > 0) rb->SetVelocity(rb->Velocity() * std::max(0.0f, 1.0f - drag * dt));
}

void BombItem::OnTouchDown(const engine::TouchInfo& info) {
    (void)info;
    // A touch on the interface in front of a bomb must not count as a tap, since a wrong tap loses
    // the level.
    if (isPop || !processTouch || OstrilonGame::InputWrapper::IsPointerOverUI(0)) return;
    if (bombPressedEvent) bombPressedEvent(id);
}

void BombItem::AddForce(const engine::Vector2& force) {
    if (engine::Rigidbody2D* rb = body.Get()) rb->AddForce(force, engine::ForceMode2D::IMPULSE);
}

void BombItem::Pop() {
    if (isPop) return;
    isPop = true;
    const engine::Vector3 position = GetTransform().Position();
    GetGameObject().SetActive(false);
    if (Level* owner = GetLevel()) owner->SpawnExplosion(position);
    const engine::Vector2 centre(position.x, position.y);
    // A body with several colliders can turn up more than once in the overlap; the set limits it
    // to one push.
    std::set<engine::Rigidbody2D*> pushed;
    for (engine::Collider2D* collider : engine::Physics2D::OverlapCircle(centre, EXPLODE_RADIUS)) {
        engine::Rigidbody2D* rb = collider ? collider->AttachedRigidbody() : nullptr;
        if (!rb || !pushed.insert(rb).second) continue;
        const engine::Vector3 p = rb->GetTransform().Position();
        // The offset is not normalised, so the push grows with distance: a body 1.5 units away
        // gets an impulse of 4.5, and one exactly at the centre gets none.
        rb->AddForce((engine::Vector2(p.x, p.y) - centre) * EXPLODE_FORCE, engine::ForceMode2D::IMPULSE);
    }
}

}  // namespace BombNumber
