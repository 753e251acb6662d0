// Tweens land on their end values and end with their owner; particle emitters burst, age out and report life.
#include <gtest/gtest.h>

#include "engine/anim/particle_renderer.h"
#include "engine/anim/particle_system.h"
#include "engine/anim/tween.h"
#include "tests/engine/anim/anim_fixture.h"

namespace animtest {
namespace {

using engine::Vector3;

TEST_F(AnimFixture, TweenMovesAlongItsEasingAndLandsExactly) {
    engine::GameObject* box = Make("Box");
    auto* owner = box->AddComponent<Counter>();
    engine::TaskHandle move =
        engine::Tween::MoveLocal(*owner, *box, Vector3(4, 0, 0), 0.5f, engine::EaseType::LINEAR);
    Frames(16);  // 15 frames of 1/60 s have been applied: a half
    EXPECT_NEAR(box->GetTransform().LocalPosition().x, 2, 0.01f);
    Frames(20);
    EXPECT_EQ(box->GetTransform().LocalPosition(), Vector3(4, 0, 0));
    EXPECT_TRUE(move.IsDone());

    engine::TaskHandle fade = engine::Tween::ScaleTo(*owner, *box, Vector3(2, 2, 2), 1);
    Frames(5);
    fade.Cancel();
    const float stopped = box->GetTransform().LocalScale().x;
    Frames(60);
    EXPECT_EQ(box->GetTransform().LocalScale().x, stopped);
    EXPECT_LT(stopped, 2);

    EXPECT_TRUE(engine::Tween::Property(*owner, *box, "Nothing.here", 1.0f, 1).IsDone());
}

TEST_F(AnimFixture, EmitterBurstsAgesOutAndCountsChildrenWhileTheyLive) {
    engine::GameObject* root = Make("Burst");
    root->SetActive(false);  // configured before Awake, which would play on awake
    auto* parent = root->AddComponent<engine::ParticleSystem>();
    parent->playOnAwake = false;
    parent->burstCount = 10;
    parent->lifetime = 0.25f;
    parent->duration = 0.1f;
    parent->gravity = Vector3(0, -10, 0);
    parent->coneAngle = 0;
    engine::GameObject* sparks = Make("Sparks", root);
    auto* child = sparks->AddComponent<engine::ParticleSystem>();
    child->playOnAwake = false;
    child->burstCount = 3;
    child->lifetime = 1;
    child->duration = 0.1f;
    root->SetActive(true);

    EXPECT_FALSE(parent->IsAlive());
    parent->Play();
    EXPECT_TRUE(parent->IsPlaying());
    EXPECT_TRUE(child->IsPlaying());
    ASSERT_EQ(parent->Particles().size(), 10u);
    Frames(7);
    EXPECT_FALSE(parent->IsPlaying());  // one cycle of 0.1 s, not looping
    const auto& p = parent->Particles().front();
    EXPECT_GT(p.position.y, 0);  // straight up at start speed, slowed by gravity
    EXPECT_LT(p.velocity.y, parent->startSpeed);
    EXPECT_NEAR(p.size, 1 - p.age / p.lifetime, 1e-4f);
    Frames(15);
    EXPECT_TRUE(parent->Particles().empty());
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive());  // the child's sparks still live
    Frames(50);
    EXPECT_FALSE(parent->IsAlive());
}

TEST_F(AnimFixture, LoopingEmitterKeepsEmittingUntilStopped) {
    engine::GameObject* root = Make("Fountain");
    auto* s = root->AddComponent<engine::ParticleSystem>();  // plays on awake
    s->loop = true;
    s->rate = 60;
    s->burstCount = 0;
    s->maxParticles = 40;
    auto* drawn = root->AddComponent<engine::ParticleRenderer>();
    Frames(120);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->Particles().size(), 40u);  // capped
    EXPECT_EQ(drawn->QuadCount(), 40u);
    s->Stop(true, true);
    EXPECT_TRUE(s->Particles().empty());
    EXPECT_FALSE(s->IsAlive());
    Frames(1);
    EXPECT_EQ(drawn->QuadCount(), 0u);
}

}  // namespace
}  // namespace animtest
