// Components used by the engine core tests and the scene loader fuzz target.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace enginetest {

/// Every hook appends "name:Hook" to a shared journal, so tests can check the order.
class Recorder : public engine::Component {
public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    void Note(const char* hook) { Journal().push_back(GetGameObject().Name() + ":" + hook); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        ++updates;
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    int updates = 0;
};

enum class Mood { CALM, ANGRY };

/// A field of every kind a data file can hold, and two callable methods.
class Probe : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("speed", &Probe::speed)
            .Field("count", &Probe::count)
            .Field("flag", &Probe::flag)
            .Field("label", &Probe::label)
            .Field("offset", &Probe::offset)
            .Field("tint", &Probe::tint)
            .Enum("mood", &Probe::mood, {{"CALM", Mood::CALM}, {"ANGRY", Mood::ANGRY}})
            .Field("steps", &Probe::steps)
            .Field("target", &Probe::target)
            .Field("partner", &Probe::partner)
            .Field("spawn", &Probe::spawn)
            .Field("onHit", &Probe::onHit)
            .Method("Hit", &Probe::Hit)
            .Method("Add", &Probe::Add);
    }
    void Hit() { ++hits; }
    void Add(int amount) { count += amount; }

    float speed = 1;
    int count = 0;
    bool flag = false;
    std::string label;
    engine::Vector3 offset;
    engine::Color tint = engine::Color::White();
    Mood mood = Mood::CALM;
    std::vector<int> steps;
    engine::Handle<engine::GameObject> target;
    engine::Handle<Probe> partner;
    engine::TemplateRef spawn;
    engine::SceneEvent onHit;
    int hits = 0;
};

inline void RegisterTestComponents() {
    engine::ComponentRegistry::Register<Recorder>("Test.Recorder");
    engine::ComponentRegistry::Register<Probe>("Test.Probe");
}

}  // namespace enginetest
