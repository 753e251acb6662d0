// BombNumber::ExplosionFlash: the burst a popped bomb leaves, growing and fading out.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class SpriteRenderer;
}

namespace BombNumber {

/// Each time its object is switched on (a pooled explosion played again) the sprite grows from START_SCALE
/// to END_SCALE of its own scale and fades out over TIMER seconds of scaled time. Main thread only.
class ExplosionFlash : public engine::Component {
public:
    static constexpr float TIMER = 0.35f;
    static constexpr float START_SCALE = 0.5f;
    static constexpr float END_SCALE = 1.3f;

    template <typename B>
    static void Reflect(B& b) {
        b.Field("sprite", &ExplosionFlash::sprite);
    }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    engine::Handle<engine::SpriteRenderer> sprite;

private:
    void Apply(float t);

    float ticker = TIMER;
    float baseScale = 1;
};

}  // namespace BombNumber
