// BombNumber::ExplosionFlash: the burst's growth and fade.
#include "game/levels/bomb_number/explosion_flash.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/easing.h"
#include "engine/render/sprite_renderer.h"

namespace BombNumber {

void ExplosionFlash::Awake() {
    baseScale = GetTransform().LocalScale().x;
}

void ExplosionFlash::OnEnable() {
    ticker = 0;
    Apply(0);
}

void ExplosionFlash::Update() {
    if (ticker >= TIMER) return;
    ticker = std::min(TIMER, ticker + engine::Time::DeltaTime());
    Apply(ticker / TIMER);
}

void ExplosionFlash::Apply(float t) {
    const float grow = START_SCALE + (END_SCALE - START_SCALE) * engine::Easing::QuadOut(t);
    const float s = baseScale * grow;
    GetTransform().SetLocalScale(engine::Vector3(s, s, 1));
    if (engine::SpriteRenderer* sr = sprite.Get()) sr->color.a = 1 - engine::Easing::QuadIn(t);
}

}  // namespace BombNumber
