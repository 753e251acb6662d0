// A headless engine with the input module installed, and a recorder of touches frame by frame.
#pragma once

#include <vector>

#include "engine/input/input.h"
#include "engine/input/internal/input_module.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/screen.h"
#include "tests/engine/core/engine_fixture.h"

namespace inputtest {

using engine::Input;
using engine::InputPoint;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

class InputFixture : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(720, 1280);
        engine::Input::Install(*engine);
        script = Input::Script();
    }

    /// Runs one frame and returns the touch of `fingerId` in it, if any.
    bool Step(Touch& out, int fingerId = 0) {
        engine->RunFrame();
        return Input::FindTouch(fingerId, out);
    }
    /// Runs frames until the script is done and no touch is listed; returns the touches of `fingerId`.
    std::vector<Touch> RunScript(int fingerId = 0) {
        std::vector<Touch> seen;
        for (int guard = 0; guard < 1000; ++guard) {
            Touch t;
            if (Step(t, fingerId)) seen.push_back(t);
            if (!script->Busy() && Input::TouchCount() == 0) break;
        }
        return seen;
    }
    static std::vector<TouchPhase> PhasesOf(const std::vector<Touch>& touches) {
        std::vector<TouchPhase> phases;
        for (const Touch& t : touches)
            phases.push_back(t.phase);
        return phases;
    }

    engine::ScriptedInput* script = nullptr;
};

}  // namespace inputtest
