// The frame loop.
#include "engine/core/engine.h"

#include <algorithm>
#include <thread>

#include "engine/core/component.h"
#include "engine/core/internal/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace engine {

namespace {
Engine* current = nullptr;
constexpr double STEP_SLACK = 1e-9;  // physics and frame clocks are sums of steps: absorb rounding
}  // namespace

Engine::Engine(EngineSettings s) : settings(s) {
    if (current) Log::Error("Engine", "a second engine was started while one runs");
    current = this;
    if (settings.headless) {
        clock = std::make_unique<ManualClock>();
    } else {
        clock = std::make_unique<SteadyClock>();
    }
    Time::time = Time::deltaTime = Time::unscaledDeltaTime = Time::unscaledTime = Time::realtime = 0;
    Time::fixedTime = 0;
    Time::timeScale = 1;
    Time::frameCount = 0;
    Time::inFixedStep = false;
    Time::inFrame = false;
}

Engine::~Engine() {
    SceneManager::UnloadAllNow();
    Lifecycle::ProcessDestroyQueue();
    scheduler.Clear();
    Lifecycle::Reset();
    Resources::ClearCache();
    // Owned modules go last, newest first, once no component can still talk to them.
    while (!ownedModules.empty()) {
        RemoveModule(ownedModules.back().get());
        ownedModules.pop_back();
    }
    if (current == this) current = nullptr;
}

Engine* Engine::Current() {
    return current;
}

void Engine::AddModule(EngineModule* module) {
    modules.push_back(module);
    std::stable_sort(modules.begin(), modules.end(),
                     [](const EngineModule* a, const EngineModule* b) { return a->order < b->order; });
}

void Engine::RemoveModule(EngineModule* module) {
    std::erase(modules, module);
}

void Engine::SetTargetFrameRate(int framesPerSecond) {
    if (framesPerSecond > 0) settings.frameTime = 1.0 / framesPerSecond;
}

void Engine::Quit(int code) {
    quitRequested = true;
    exitCode = code;
}

void Engine::KeepFullRate() {
    fullRateUntil = clock->Now() + settings.fullRateHold;
}

bool Engine::AtFullRate() const {
    return settings.headless || clock->Now() < fullRateUntil;
}

void Engine::AdvanceClock() {
    if (Time::frameCount == 0) {
        Time::realtime = lastRealtime = clock->Now();
        Time::deltaTime = Time::unscaledDeltaTime = settings.frameTime;  // a nominal first frame
        return;
    }
    double unscaled;
    if (settings.headless) {
        static_cast<ManualClock&>(*clock).Advance(settings.frameTime);
        unscaled = settings.frameTime;
    } else {
        unscaled = std::min(clock->Now() - lastRealtime, settings.maximumDeltaTime);
    }
    lastRealtime = clock->Now();
    Time::realtime = lastRealtime;
    Time::unscaledDeltaTime = unscaled;
    Time::unscaledTime += unscaled;
    Time::deltaTime = unscaled * Time::timeScale;
    Time::time += Time::deltaTime;
}

void Engine::RunPhysicsSteps() {
    const double step = Time::fixedDeltaTime;
    while (Time::timeScale > 0 && Time::fixedTime + step <= Time::time + STEP_SLACK) {
        Time::fixedTime += step;
        Time::inFixedStep = true;
        Lifecycle::ForEachRunning([](Component& c) { c.FixedUpdate(); });
        for (size_t i = 0; i < modules.size(); ++i)
            modules[i]->OnPhysicsStep(static_cast<float>(step));
        Time::inFixedStep = false;
    }
}

void Engine::RunFrame() {
    Time::inFrame = true;
    AdvanceClock();
    Lifecycle::RunPendingStarts();
    for (size_t i = 0; i < modules.size(); ++i)
        modules[i]->OnInput();
    RunPhysicsSteps();
    Lifecycle::RunPendingStarts();
    Lifecycle::ForEachRunning([](Component& c) { c.Update(); });
    SceneManager::ProcessOperations();
    scheduler.RunTaskPhase();
    Lifecycle::ForEachRunning([](Component& c) { c.LateUpdate(); });
    scheduler.RunEndOfFramePhase();
    Lifecycle::ProcessDestroyQueue();
    Lifecycle::Compact();
    scheduler.Sweep();
    if (!renderingSuspended) {
        for (size_t i = 0; i < modules.size(); ++i)
            modules[i]->OnRender();
        ++renderedFrames;
    }
    ++Time::frameCount;
    Time::inFrame = false;
}

int Engine::Run(std::optional<uint64_t> maxFrames, std::optional<double> maxSeconds) {
    uint64_t ran = 0;
    while (!quitRequested) {
        if (maxFrames && ran >= *maxFrames) break;
        if (maxSeconds && clock->Now() >= *maxSeconds) break;
        const double frameStart = clock->Now();
        RunFrame();
        ++ran;
        if (!settings.headless) {
            const double period = AtFullRate() ? settings.frameTime : settings.idleFrameTime;
            double spare = period - (clock->Now() - frameStart);
            if (spare > 0) std::this_thread::sleep_for(std::chrono::duration<double>(spare));
        }
    }
    return exitCode;
}

}  // namespace engine
