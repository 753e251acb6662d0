// BouncingPlatform: the bounce on contact and the pad's dip and return.
#include "game/draw/bouncing_platform.h"

#include <algorithm>

#include "engine/physics3d/rigidbody.h"
#include "game/draw/physic_item.h"
#include "game/sound/sound_system.h"

namespace DrawPuzzle3DGame {

void BouncingPlatform::Start() {
    defaultPos = GetTransform().Position();
    springPos = defaultPos;
}

void BouncingPlatform::OnCollisionStay(const engine::Collision& collision) {
    engine::Rigidbody* other = collision.rigidbody;
    if (!other || collision.contacts.empty()) return;
    PhysicItem* item = other->GetComponent<PhysicItem>();
    if (!item || !item->CanBounce()) return;
    const engine::Vector3 c = collision.contacts.front().point;
    const engine::Vector3 up = GetTransform().Up();
    const float d = engine::Vector3::Dot(GetTransform().InverseTransformPoint(c).Normalized(), up);
    const float k = boucingForce * other->Mass() * FORCE_MULTIPLIER;
    const float dip = std::min(other->Mass() * OFFSET, MAX_OFFSET);
    // The face is the pad's origin, so a body resting on it touches at or just below the origin.
    if (d <= 0) {
        item->TriggerBouncingForce(up * k, c);
        springPos = defaultPos - up * dip;
    } else {
        item->TriggerBouncingForce(up * -k, c);
        springPos = defaultPos + up * dip;
    }
    ticker = SPRING_TIMER;
    GetTransform().SetPosition(springPos);
    OstrilonGame::SoundSystem::Play(OstrilonGame::SoundIDs::SFX_SPRING_BOUNCE);
}

void BouncingPlatform::UpdateLevel(float dt) {
    PlatformItem::UpdateLevel(dt);
    if (ticker <= 0) return;
    ticker = std::max(ticker - dt, 0.0f);
    const float t = 4 * ticker;
    GetTransform().SetPosition(defaultPos + (springPos - defaultPos) * (t * t));
}

}  // namespace DrawPuzzle3DGame
