// The start-up demo scene's components.
#include "game/app/demo_components.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"

namespace OstrilonGame::Demo {

using engine::Log;
using engine::Time;

namespace {
// Drives a small timed demo and logs what happens. Spawner does the main work: Start launches a
// task that makes instances at intervals, copies the last one, checks a reference inside the copy
// and then invokes `finished`. Quitter waits in a task of its own before asking the engine to
// quit, and its Quit method is reflected by name. RegisterDemoComponents has to run before data
// can refer to these components.
std::string Fixed(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", v);
    return buffer;
}
}  // namespace

void FrameLogger::Update() {
    if (frames <= 0) return;
    --frames;
    Log::Info("Demo", "frame " + std::to_string(Time::FrameCount()) + " at " + Fixed(Time::TimeSinceStart()) +
                          " s (delta " + Fixed(Time::DeltaTime()) + " s)");
}

void Spinner::Update() {
    // Scaling by the frame time keeps the speed independent of the frame rate: at 90 degrees per
    // second, a 0.02 s frame turns 1.8 degrees.
    GetTransform().Rotate(engine::Vector3(0, 0, degreesPerSecond * Time::DeltaTime()));
}

void Spawner::Start() {
    StartTask(Spawn());
}

engine::Task Spawner::Spawn() {
    auto source = orb.Get();
    // Without a source the task ends here and `finished` is not invoked.
    if (!source) co_return;
    engine::GameObject* last = nullptr;
    for (int i = 0; i < count; ++i) {
        co_await engine::WaitSeconds(interval);
        // With the default fields, instances appear at x = 0, 1.5 and 3, with a 0.25 s wait before
        // each.
        engine::Vector3 at(1.5f * static_cast<float>(i), 0, 0);
        last = engine::Instantiate(*source, at, engine::Quaternion::Identity(), &GetTransform());
        if (last) Log::Info("Demo", "made " + last->Path() + " at " + Fixed(Time::TimeSinceStart()) + " s");
    }
    co_await engine::NextFrame();
    if (last) {
        engine::GameObject* copy = engine::Instantiate(*last, &GetTransform());
        auto* spinner = copy ? copy->GetComponentInChildren<Spinner>() : nullptr;
        // True only when the copied spinner's handle resolves to the copy's own root, not to the
        // object it was copied from.
        bool remapped = spinner && spinner->pivot.Get() == copy;
        Log::Info("Demo", std::string("copied ") + last->Name() + ": its spinner's pivot " +
                              (remapped ? "points at the copy" : "was NOT re-pointed"));
    }
    finished.Invoke();
}

void Quitter::Quit() {
    StartTask(QuitLater());
}

engine::Task Quitter::QuitLater() {
    co_await engine::WaitRealSeconds(delay);
    Log::Info("Demo", "demo done after " + std::to_string(Time::FrameCount()) + " frames; quitting");
    if (auto* e = engine::Engine::Current()) e->Quit(0);
}

void RegisterDemoComponents() {
    engine::ComponentRegistry::Register<FrameLogger>("Demo.FrameLogger");
    engine::ComponentRegistry::Register<Spinner>("Demo.Spinner");
    engine::ComponentRegistry::Register<Spawner>("Demo.Spawner");
    engine::ComponentRegistry::Register<Quitter>("Demo.Quitter");
}

}  // namespace OstrilonGame::Demo
