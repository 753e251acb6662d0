// The animator's pose: sampling each layer (and its transition blend), stacking layers by weight, applying.
#include <unordered_map>

#include "engine/anim/animator.h"
#include "engine/anim/property_bindings.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"

namespace engine {

/// A pose: property keys in first-written order with their values.
struct Animator::Sampled {
    std::vector<std::pair<std::string, std::string>> keys;  // (path, property)
    std::vector<AnimValue> values;
    std::unordered_map<std::string, size_t> index;

    AnimValue* Find(const std::string& path, const std::string& property) {
        auto it = index.find(path + '\n' + property);
        return it == index.end() ? nullptr : &values[it->second];
    }
    void Put(const std::string& path, const std::string& property, AnimValue value) {
        if (AnimValue* existing = Find(path, property)) {
            *existing = std::move(value);
            return;
        }
        index.emplace(path + '\n' + property, keys.size());
        keys.emplace_back(path, property);
        values.push_back(std::move(value));
    }
};

namespace {
void SampleState(const AnimatorState& state, float time,
                 std::vector<std::pair<const AnimationCurve*, AnimValue>>& out) {
    if (!state.clip) return;
    const float t = state.clip->WrapTime(time);
    for (const auto& curve : state.clip->curves)
        out.emplace_back(&curve, curve.Sample(t));
}
}  // namespace

std::optional<AnimValue> Animator::RestValue(const std::string& path, const std::string& property) {
    const std::string key = path + '\n' + property;
    if (auto it = restValues.find(key); it != restValues.end()) return it->second;
    GameObject* target = Target(path);
    const PropertyBinding* binding = PropertyBindings::Find(property);
    if (!target || !binding) return std::nullopt;
    std::optional<AnimValue> value = binding->get(*target);
    if (value) restValues.emplace(key, *value);
    return value;
}

void Animator::SampleLayer(const AnimatorLayer& layer, const LayerRun& run, Sampled& out) {
    std::vector<std::pair<const AnimationCurve*, AnimValue>> from, to;
    SampleState(layer.states[run.state], run.time, from);
    for (auto& [curve, value] : from)
        out.Put(curve->path, curve->property, std::move(value));
    if (run.next < 0) return;
    SampleState(layer.states[run.next], run.nextTime, to);
    const float f = Mathf::Clamp01(run.elapsed / run.duration);
    for (auto& [curve, value] : to) {
        // A property only the destination animates blends in from its rest value.
        AnimValue* start = out.Find(curve->path, curve->property);
        std::optional<AnimValue> present =
            start ? std::optional<AnimValue>(*start) : RestValue(curve->path, curve->property);
        out.Put(curve->path, curve->property, present ? BlendValues(*present, value, f) : value);
    }
}

void Animator::Apply(const Sampled& pose) {
    for (size_t i = 0; i < pose.keys.size(); ++i) {
        const auto& [path, property] = pose.keys[i];
        GameObject* target = Target(path);
        const PropertyBinding* binding = PropertyBindings::Find(property);
        RestValue(path, property);  // remembered before the first write
        if (target && binding && binding->set(*target, pose.values[i])) continue;
        if (warned.insert(path + '\n' + property).second) {
            Log::Warning("Anim", "cannot animate \"" + property + "\" of \"" + path + "\" under " +
                                     GetGameObject().Path());
        }
    }
}

void Animator::Evaluate(float deltaTime) {
    if (!controller) return;
    const std::shared_ptr<const AnimatorController> hold = controller;  // events may replace it
    const float step = deltaTime * speed;
    for (size_t i = 0; i < runs.size() && controller == hold; ++i) {
        TakeTransition(hold->layers[i], runs[i]);
        Advance(hold->layers[i], runs[i], step);
    }
    if (controller != hold) return;
    Sampled pose;
    for (size_t i = 0; i < runs.size(); ++i) {
        const float weight = runs[i].weight;
        if (weight <= 0) continue;
        Sampled layerPose;
        SampleLayer(hold->layers[i], runs[i], layerPose);
        for (size_t k = 0; k < layerPose.keys.size(); ++k) {
            const auto& [path, property] = layerPose.keys[k];
            AnimValue value = std::move(layerPose.values[k]);
            if (weight < 1) {
                AnimValue* below = pose.Find(path, property);
                std::optional<AnimValue> base =
                    below ? std::optional<AnimValue>(*below) : RestValue(path, property);
                if (base) value = BlendValues(*base, value, weight);
            }
            pose.Put(path, property, std::move(value));
        }
    }
    Apply(pose);
}

}  // namespace engine
