// A headless engine with the animation components registered and a component that counts method calls.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/reflect.h"
#include "tests/engine/core/engine_fixture.h"

namespace animtest {

/// Counts calls of Hit and remembers the last Note argument; registered as "AnimTest.Counter".
class Counter : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Method("Hit", &Counter::Hit).Method("Note", &Counter::Note);
    }
    void Hit() { ++hits; }
    void Note(int value) { last = value; }
    int hits = 0;
    int last = 0;
};

class AnimFixture : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterAnimComponents();
        engine::ComponentRegistry::Register<Counter>("AnimTest.Counter");
    }

    /// An object with an animator playing the controller given as JSON text (which must parse).
    engine::Animator* MakeAnimated(const std::string& controllerJson, const std::string& name = "Animated") {
        engine::LoadError error;
        auto controller = engine::AnimatorController::Parse(controllerJson, "test.json", &error);
        EXPECT_TRUE(controller) << error.Message();
        engine::GameObject* object = Make(name);
        auto* animator = object->AddComponent<engine::Animator>();
        animator->SetController(controller);
        return animator;
    }
};

}  // namespace animtest
