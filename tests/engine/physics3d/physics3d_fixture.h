// A headless engine stepping one physics step per frame, with helpers to build 3D bodies and listen to them.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/physics3d/collision.h"
#include "engine/physics3d/physics3d.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/physics3d/shape_colliders.h"
#include "tests/engine/core/engine_fixture.h"

namespace enginetest {

/// Counts every notice it hears and keeps the last collision seen on enter.
class NoticeCounter : public engine::Component, public engine::CollisionListener3D {
public:
    void OnCollisionEnter(const engine::Collision& c) override {
        ++enter;
        lastEnter = c;
    }
    void OnCollisionStay(const engine::Collision&) override { ++stay; }
    void OnCollisionExit(const engine::Collision&) override { ++exit; }
    void OnTriggerEnter(engine::Collider& other) override {
        ++triggerEnter;
        lastOther = other.GetGameObject().Name();
    }
    void OnTriggerStay(engine::Collider&) override { ++triggerStay; }
    void OnTriggerExit(engine::Collider&) override { ++triggerExit; }

    int enter = 0, stay = 0, exit = 0, triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    engine::Collision lastEnter;
    std::string lastOther;
};

class Physics3DFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->SetTargetFrameRate(50);  // one 0.02 s step per frame
        engine->RunFrame();              // frame 0 takes no step
    }

    /// Runs frames until `n` more physics steps have been taken.
    void Steps(int n) {
        const uint64_t target = StepCount() + static_cast<uint64_t>(n);
        while (StepCount() < target)
            engine->RunFrame();
    }
    static uint64_t StepCount() {
        return static_cast<uint64_t>(std::lround(engine::Time::FixedTime() / engine::Time::FixedDeltaTime()));
    }

    engine::GameObject* Box(const std::string& name, const engine::Vector3& at, const engine::Vector3& size,
                            bool body, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = Make(name, parent);
        o->GetTransform().SetPosition(at);
        o->AddComponent<engine::BoxCollider>()->SetSize(size);
        if (body) o->AddComponent<engine::Rigidbody>();
        return o;
    }
    engine::GameObject* Ball(const std::string& name, const engine::Vector3& at, float radius, bool body) {
        engine::GameObject* o = Make(name);
        o->GetTransform().SetPosition(at);
        o->AddComponent<engine::SphereCollider>()->SetRadius(radius);
        if (body) o->AddComponent<engine::Rigidbody>();
        return o;
    }
    /// A static floor whose top is at y = 0.
    engine::GameObject* Floor() { return Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, false); }

    static float Y(engine::GameObject* o) { return o->GetTransform().Position().y; }
};

}  // namespace enginetest
