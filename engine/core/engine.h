// The frame loop: time, component hooks, physics steps, tasks, scene operations, destruction and modules.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/scheduler.h"
#include "engine/platform/clock.h"

namespace engine {

/// A part of the engine that hangs work on the frame: input, physics worlds, rendering. Registered with
/// Engine::AddModule and called in the order of `order`, then of registration.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    /// Start of the frame, after the clock advanced: gather input.
    virtual void OnInput() {}
    /// One physics step of `dt` seconds, after the components' FixedUpdate hooks.
    virtual void OnPhysicsStep(float dt) { (void)dt; }
    /// After the end-of-frame tasks and destruction: draw.
    virtual void OnRender() {}
    int order = 0;
};

struct EngineSettings {
    /// Headless runs use a manual clock advanced by `frameTime` each frame, so runs repeat exactly.
    bool headless = true;
    double frameTime = 1.0 / 60.0;
    /// Longest frame the clock may report in a windowed run; keeps a stall from running dozens of steps.
    double maximumDeltaTime = 1.0 / 3.0;
    /// A windowed run where nothing asked for the full rate (no input, tween, physics or particles for
    /// `fullRateHold` seconds) runs its frames this far apart: idle animations move at 30 a second.
    double idleFrameTime = 1.0 / 30.0;
    double fullRateHold = 1.0;
};

/// Owns the scheduler and runs frames. One engine at a time; its destruction unloads every scene and ends
/// every task. Main thread only.
///
/// A windowed run (real clock) runs its frames `frameTime` apart while something asks for the full rate
/// and `idleFrameTime` apart otherwise, sleeping in between; a headless run (manual clock, the
/// scripted --fixed-step runs) runs frame after frame at exactly `frameTime` each.
///
/// Frame order: clock; pending Start hooks; modules' input; physics steps while the physics clock lags
/// scaled time (each: FixedUpdate hooks, modules' step); pending Start hooks; Update hooks; scene
/// operations; task phase; LateUpdate hooks; end-of-frame tasks; destruction; modules' render.
class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    void RunFrame();
    /// Runs frames until Quit, `maxFrames` frames or `maxSeconds` of real time; returns the exit code.
    int Run(std::optional<uint64_t> maxFrames = std::nullopt,
            std::optional<double> maxSeconds = std::nullopt);
    void Quit(int exitCode = 0);
    bool QuitRequested() const { return quitRequested; }
    int ExitCode() const { return exitCode; }

    /// Modules are not owned; remove one before destroying it.
    void AddModule(EngineModule* module);
    void RemoveModule(EngineModule* module);
    /// Adds a module the engine owns: it lives until the engine is destroyed, after every scene is gone.
    template <typename T>
    T& AddOwnedModule(std::unique_ptr<T> module) {
        T& ref = *module;
        AddModule(module.get());
        ownedModules.push_back(std::move(module));
        return ref;
    }
    /// The first module of type T, or nullptr.
    template <typename T>
    T* FindModule() const {
        for (EngineModule* m : modules) {
            if (auto* typed = dynamic_cast<T*>(m)) return typed;
        }
        return nullptr;
    }
    Scheduler& GetScheduler() { return scheduler; }
    const EngineSettings& Settings() const { return settings; }
    /// Sets the headless frame time (1 / frames per second); windowed runs are paced to it.
    void SetTargetFrameRate(int framesPerSecond);
    /// While suspended, frames run everything but the modules' render (a minimised window draws nothing).
    void SetRenderingSuspended(bool suspended) { renderingSuspended = suspended; }
    bool RenderingSuspended() const { return renderingSuspended; }
    /// Frames whose modules' render ran, since the engine was made.
    uint64_t RenderedFrames() const { return renderedFrames; }
    /// Called while something moves that must look smooth (input, a tween, awake physics, particles): a
    /// windowed run keeps the full frame rate for `fullRateHold` seconds after the last call.
    void KeepFullRate();
    /// Whether a windowed run paces its next frame at the full rate (always in a headless one).
    bool AtFullRate() const;
    /// Asks the renderer to draw the next frame even if it looks like the last one (the window was
    /// exposed or its contents lost).
    void RequestRedraw() { ++redrawRequests; }
    uint64_t RedrawRequests() const { return redrawRequests; }

private:
    void AdvanceClock();
    void RunPhysicsSteps();

    EngineSettings settings;
    std::unique_ptr<Clock> clock;
    Scheduler scheduler;
    std::vector<EngineModule*> modules;
    std::vector<std::unique_ptr<EngineModule>> ownedModules;
    double lastRealtime = 0;
    bool quitRequested = false;
    bool renderingSuspended = false;
    uint64_t renderedFrames = 0;
    uint64_t redrawRequests = 0;
    double fullRateUntil = 0;
    int exitCode = 0;
};

}  // namespace engine
