// Components of the start-up demo scene: they log frames, run timed tasks and instantiate templates.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_event.h"
#include "engine/core/template_ref.h"

namespace OstrilonGame::Demo {

/// Logs its first `frames` frames with the frame time.
class FrameLogger : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("frames", &FrameLogger::frames);
    }
    void Update() override;

    int frames = 3;
};

/// Spins its object about z at `degreesPerSecond`; `pivot` names the object it reports its distance to.
class Spinner : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("degreesPerSecond", &Spinner::degreesPerSecond).Field("pivot", &Spinner::pivot);
    }
    void Update() override;

    float degreesPerSecond = 90;
    engine::Handle<engine::GameObject> pivot;
};

/// Instantiates `count` copies of `orb`, one every `interval` seconds, then copies the last live one and
/// checks that the copy's references point into the copy; then fires `finished`.
class Spawner : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("orb", &Spawner::orb)
            .Field("count", &Spawner::count)
            .Field("interval", &Spawner::interval)
            .Field("finished", &Spawner::finished);
    }
    void Start() override;

    engine::TemplateRef orb;
    int count = 3;
    float interval = 0.25f;
    engine::SceneEvent finished;

private:
    engine::Task Spawn();
};

/// Quits the engine `delay` real seconds after Quit is called.
class Quitter : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("delay", &Quitter::delay).Method("Quit", &Quitter::Quit);
    }
    void Quit();

    float delay = 0.5f;

private:
    engine::Task QuitLater();
};

/// Registers the demo components.
void RegisterDemoComponents();

}  // namespace OstrilonGame::Demo
