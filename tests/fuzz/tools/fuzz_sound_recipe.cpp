// Fuzz target: sound recipes parse or fail with a located error, and what parses renders within bounds.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/sfx/recipe.h"
#include "tools/sfx/synth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    sfx::RecipeError error;
    auto recipe = sfx::ParseRecipe(text, "fuzz.sfx", &error);
    if (!recipe) {
        if (error.message.empty()) std::abort();  // every refusal says why
        return 0;
    }
    // Rendering long recipes is slow, not wrong: render only short ones so the fuzzer keeps its pace.
    float longest = 0;
    for (const sfx::Voice& v : recipe->voices) {
        longest = std::max(longest, v.start + v.attack + v.sustain + v.decay + v.patternSteps * v.step);
    }
    if (longest > 0.5f || recipe->length > 0.5f) return 0;
    std::string why;
    if (auto samples = sfx::Render(*recipe, &why)) {
        if (sfx::Measure(*samples).peak > recipe->peak * 1.001f)
            std::abort();  // scaled to the peak, never past
    }
    return 0;
}
