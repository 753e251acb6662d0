// Feeds arbitrary bytes to the sound recipe reader, and renders the short recipes it accepts: it must
// refuse with a reason or read, and what it reads must render or be refused, never crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/sfx/recipe.h"
#include "tools/sfx/synth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    sfx::RecipeError error;
    auto recipe = sfx::ParseRecipe(text, "fuzz.sfx", &error);
    if (!recipe) {
        if (error.message.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    // Rendering takes time in proportion to the length: only short, fixed-length recipes are rendered.
    if (recipe->length <= 0 || recipe->length > 0.05f || recipe->voices.size() > 4) return 0;
    std::string why;
    if (auto samples = sfx::Render(*recipe, &why)) {
        for (float s : *samples)
            if (!std::isfinite(s) || std::fabs(s) > 1.0001f) std::abort();  // scaled to a peak of at most 1
    } else if (why.empty()) {
        std::abort();
    }
    return 0;
}
