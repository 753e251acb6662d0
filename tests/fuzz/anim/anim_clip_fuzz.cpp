// Feeds arbitrary bytes to the clip parser, then samples what it accepts across and beyond its length.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/anim/animation_clip.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        engine::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)once;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::LoadError error;
    auto clip = engine::AnimationClip::Parse(text, "fuzz.json", &error);
    if (!clip) return 0;
    for (float t : {-1.0f, 0.0f, clip->length * 0.5f, clip->length, clip->length * 3 + 0.1f}) {
        for (const auto& curve : clip->curves)
            (void)curve.Sample(clip->WrapTime(t));
    }
    return 0;
}
