// The animator: parameters, the per-layer state machine, clip events and applying the sampled pose.
#include "engine/anim/animator.h"

#include <cmath>
#include <unordered_map>

#include "engine/anim/property_bindings.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_event.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"

namespace engine {

// Keeps one animator's playback state beside a controller that it shares and does not change.
// values[i] belongs to the controller's parameter i and runs[i] to its layer i, so SetController
// rebuilds both whenever the controller changes. The setters write parameters by name into values,
// where transition conditions read them, while Play and the layer queries work on runs. Awake
// loads the controller from its path unless code has already set one, and Update hands the frame
// time to Evaluate.
void Animator::Awake() {
    if (!controller && !controllerPath.empty()) SetController(AnimatorController::Load(controllerPath));
}

void Animator::Update() {
    Evaluate(Time::DeltaTime());
}

// Everything indexed by or captured under the old controller is cleared first. A null controller
// leaves runs empty, so the layer methods reject every index.
void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
    controller = std::move(value);
    values.clear();
    runs.clear();
    restValues.clear();
    if (!controller) return;
    for (const auto& p : controller->parameters)
        values.push_back(p.defaultValue);
    for (const auto& layer : controller->layers) {
        // The defaults of LayerRun put the layer at time 0 with no transition and with events at
        // time 0 still due.
        LayerRun run;
        run.state = layer.defaultState;
        run.weight = layer.weight;
        runs.push_back(run);
    }
}

// The index is valid for both the parameters and values. The type must match exactly: SetFloat on
// an INT parameter warns and stores nothing.
int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    int i = controller ? controller->FindParameter(name) : -1;
    if (i < 0 || controller->parameters[i].type != type) {
        Log::Warning("Anim", "no animator parameter \"" + std::string(name) + "\" of that type on " +
                                 GetGameObject().Path());
        return -1;
    }
    return i;
}

// The trigger stays at 1 until a transition consumes it or ResetTrigger clears it, so setting it
// twice before then counts once.
void Animator::SetTrigger(const std::string& name) {
    if (int i = Parameter(name, AnimatorParameterType::TRIGGER); i >= 0) values[i] = 1;
}
void Animator::ResetTrigger(const std::string& name) {
    if (int i = Parameter(name, AnimatorParameterType::TRIGGER); i >= 0) values[i] = 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, AnimatorParameterType::BOOL); i >= 0) values[i] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::BOOL);
    return i >= 0 && values[i] != 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Parameter(name, AnimatorParameterType::FLOAT); i >= 0) values[i] = value;
}
float Animator::GetFloat(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::FLOAT);
    return i >= 0 ? values[i] : 0.0f;
}
// Stored as a float like the other types, which is exact for integers up to 16777216 in size.
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Parameter(name, AnimatorParameterType::INT); i >= 0) values[i] = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::INT);
    return i >= 0 ? static_cast<int>(values[i]) : 0;
}

// An unknown layer is ignored; a weight of 1.5 is stored as 1.
void Animator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < static_cast<int>(runs.size())) runs[layer].weight = Mathf::Clamp01(weight);
}
float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < static_cast<int>(runs.size()) ? runs[layer].weight : 0.0f;
}

bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!controller || layer < 0 || layer >= static_cast<int>(runs.size())) return false;
    const AnimatorLayer& l = controller->layers[layer];
    int s = AnimatorController::FindState(l, state);
    if (s < 0) {
        Log::Warning("Anim", "no state \"" + std::string(state) + "\" on " + GetGameObject().Path());
        return false;
    }
    LayerRun& run = runs[layer];
    const AnimationClip* clip = l.states[s].clip.get();
    run.state = s;
    // 0.5 in a clip of 2 seconds starts at 1 second. A state without a clip starts at 0.
    run.time = clip ? normalizedTime * clip->length : 0;
    // Makes an event lying exactly on the new time fire at the next evaluation.
    run.fromStart = true;
    run.next = -1;
    return true;
}

// During a blend this is still the source state; the name changes once Advance completes the
// transition.
std::string Animator::CurrentState(int layer) const {
    if (!controller || layer < 0 || layer >= static_cast<int>(runs.size())) return "";
    return controller->layers[layer].states[runs[layer].state].name;
}

float Animator::NormalizedTime(int layer) const {
    if (!controller || layer < 0 || layer >= static_cast<int>(runs.size())) return 0;
    const AnimationClip* clip = controller->layers[layer].states[runs[layer].state].clip.get();
    // The time is not wrapped: a looping clip of 2 seconds that has run for 5 gives 2.5.
    return clip && clip->length > 0 ? runs[layer].time / clip->length : 0.0f;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < static_cast<int>(runs.size()) && runs[layer].next >= 0;
}

GameObject* Animator::Target(const std::string& path) const {
    return path.empty() ? &GetGameObject() : GetGameObject().Find(path);
}

}  // namespace engine
