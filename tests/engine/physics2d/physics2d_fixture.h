// A headless engine stepping one physics step per frame, with helpers to build 2D bodies and listen to them.
#pragma once

#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/physics2d/collision2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics2d/shape_colliders2d.h"
#include "tests/engine/core/engine_fixture.h"

namespace enginetest {

/// Counts every 2D notice it hears and keeps the last collision seen on enter.
class NoticeCounter2D : public engine::Component, public engine::CollisionListener2D {
public:
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        ++enter;
        lastEnter = c;
    }
    void OnCollisionStay2D(const engine::Collision2D&) override { ++stay; }
    void OnCollisionExit2D(const engine::Collision2D&) override { ++exit; }
    void OnTriggerEnter2D(engine::Collider2D&) override { ++triggerEnter; }
    void OnTriggerStay2D(engine::Collider2D&) override { ++triggerStay; }
    void OnTriggerExit2D(engine::Collider2D&) override { ++triggerExit; }

    int enter = 0, stay = 0, exit = 0, triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    engine::Collision2D lastEnter;
};

class Physics2DFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->SetTargetFrameRate(50);  // one 0.02 s step per frame
        engine->RunFrame();              // frame 0 takes no step
    }

    void Steps(int n) {
        const uint64_t target = StepCount() + static_cast<uint64_t>(n);
        while (StepCount() < target)
            engine->RunFrame();
    }
    static uint64_t StepCount() {
        return static_cast<uint64_t>(std::lround(engine::Time::FixedTime() / engine::Time::FixedDeltaTime()));
    }

    engine::GameObject* Box(const std::string& name, const engine::Vector2& at, const engine::Vector2& size,
                            bool body, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = Make(name, parent);
        o->GetTransform().SetPosition(engine::Vector3(at));
        o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        if (body) o->AddComponent<engine::Rigidbody2D>();
        return o;
    }
    engine::GameObject* Ball(const std::string& name, const engine::Vector2& at, float radius, bool body) {
        engine::GameObject* o = Make(name);
        o->GetTransform().SetPosition(engine::Vector3(at));
        o->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
        if (body) o->AddComponent<engine::Rigidbody2D>();
        return o;
    }
    /// A static floor whose top is at y = 0.
    engine::GameObject* Floor() { return Box("Floor", {0, -0.5f}, {20, 1}, false); }
    static float Y(engine::GameObject* o) { return o->GetTransform().Position().y; }
};

}  // namespace enginetest
