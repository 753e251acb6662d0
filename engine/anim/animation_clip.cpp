// Sampling curves and loading clip files by resource path.
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/math/mathf.h"

namespace engine {

AnimValue AnimationCurve::Sample(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key after `time`; keys before it start the segment.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    const float u = span > 0 ? (time - a.time) / span : 1.0f;
    return BlendValues(a.value, b.value, Easing::Evaluate(a.ease, u));
}

float AnimationClip::WrapTime(float time) const {
    if (length <= 0) return 0;
    if (loop) return Mathf::Repeat(time, length);
    return Mathf::Clamp(time, 0.0f, length);
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(std::string_view path) {
    // Keyed by the text Resources hands out, so clearing the resource cache re-parses the file.
    struct Entry {
        std::shared_ptr<const std::string> text;
        std::shared_ptr<const AnimationClip> clip;
    };
    static std::unordered_map<std::string, Entry> cache;
    std::string key(path);
    auto text = Resources::LoadText(path);
    if (auto it = cache.find(key); it != cache.end() && it->second.text == text) return it->second.clip;
    if (!text) {
        Log::Warning("Anim", "no animation clip \"" + key + "\"");
        return nullptr;
    }
    LoadError error;
    auto clip = Parse(*text, key, &error);
    if (!clip) {
        Log::Error("Anim", error.Message());
        return nullptr;
    }
    cache[key] = Entry{text, clip};
    return clip;
}

}  // namespace engine
