// The animator component: runs a controller's state machine and applies its clips to the object tree.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"

namespace engine {

/// Plays an AnimatorController on its object: each Update advances every layer by the scaled frame time
/// times `speed`, takes at most one transition per layer, fires the clip events it passed, and writes the
/// sampled properties through the PropertyBindings. Layers apply in order; a layer of weight w moves each
/// property w of the way from the value below it (weight 0: no effect). Parameters persist while the
/// animator is disabled. Main thread only.
class Animator : public Component {
public:
    template <typename B>
    static void Reflect(B& b);

    /// Starts every layer in its default state with the parameters at their defaults.
    void SetController(std::shared_ptr<const AnimatorController> value);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller; }

    /// Parameter access by name; unknown names (or the wrong type) log a warning and change nothing.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    /// Jumps `layer` to `state` at `normalizedTime` (0 start, 1 end of its clip), ending any transition;
    /// false for an unknown state or layer. The pose shows at the next evaluation.
    bool Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    /// Multiplies the time step; 0 freezes the animator so Play can scrub a clip by normalised time.
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

    /// The current state's name ("" without a controller), and its time in clip lengths.
    std::string CurrentState(int layer = 0) const;
    float NormalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    /// Advances by `deltaTime` seconds (times `speed`) and applies the pose; Update calls it.
    void Evaluate(float deltaTime);

    void Awake() override;
    void Update() override;

private:
    struct LayerRun {
        int state = 0;
        float time = 0;
        bool fromStart = true;  // events at the current time fire at the next evaluation
        int next = -1;
        float nextTime = 0;
        bool nextFromStart = true;
        float elapsed = 0;
        float duration = 0;
        float weight = 1;
    };
    struct Sampled;

    // Scene events pass their argument by value.
    void SetTriggerFromEvent(std::string name) { SetTrigger(name); }
    void ResetTriggerFromEvent(std::string name) { ResetTrigger(name); }
    int Parameter(std::string_view name, AnimatorParameterType type) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    void TakeTransition(const AnimatorLayer& layer, LayerRun& run);
    void Advance(const AnimatorLayer& layer, LayerRun& run, float step);
    void FireEvents(const AnimatorState& state, float from, float to, bool inclusiveFrom);
    void SampleLayer(const AnimatorLayer& layer, const LayerRun& run, Sampled& out);
    void Apply(const Sampled& pose);
    GameObject* Target(const std::string& path) const;
    /// The property's value before this animator first wrote it: what partial weights and blends start
    /// from, so a partly weighted layer holds still instead of creeping each frame.
    std::optional<AnimValue> RestValue(const std::string& path, const std::string& property);

    std::string controllerPath;
    float speed = 1;
    std::shared_ptr<const AnimatorController> controller;
    std::vector<float> values;
    std::vector<LayerRun> runs;
    std::unordered_set<std::string> warned;
    std::unordered_map<std::string, AnimValue> restValues;
};

template <typename B>
void Animator::Reflect(B& b) {
    b.Field("controller", &Animator::controllerPath)
        .Field("speed", &Animator::speed)
        .Method("SetTrigger", &Animator::SetTriggerFromEvent)
        .Method("ResetTrigger", &Animator::ResetTriggerFromEvent);
}

/// Registers the animation components and the built-in animatable properties.
void RegisterAnimComponents();

}  // namespace engine
