// ostrilon-sfx: renders one sound recipe into a 16-bit WAV file at build time.
//   ostrilon-sfx RECIPE OUT.wav [--stats]
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/sfx/recipe.h"
#include "tools/sfx/synth.h"

// Takes a recipe through the whole chain: read the file, parse it, render samples, write the WAV
// and, with --stats, measure what was rendered. A failed step ends the run with its reason on
// stderr and exit code 1, wrong arguments with 2.
int main(int argc, char** argv) {
    if (argc < 3 || argc > 4 || (argc == 4 && std::string(argv[3]) != "--stats")) {
        std::fprintf(stderr, "usage: ostrilon-sfx RECIPE OUT.wav [--stats]\n");
        return 2;
    }
    const std::string file = argv[1];
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the recipe\n", file.c_str());
        return 1;
    }
    // The extra parentheses keep this from being read as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    sfx::RecipeError error;
    auto recipe = sfx::ParseRecipe(text, file, &error);
    if (!recipe) {
        std::fprintf(stderr, "%s\n", error.Text().c_str());
        return 1;
    }
    std::string why;
    auto samples = sfx::Render(*recipe, &why);
    // WriteWav runs only if Render gave samples, so the reason printed belongs to the step that
    // failed.
    if (!samples || !sfx::WriteWav(argv[2], *samples, &why)) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), why.c_str());
        return 1;
    }
    if (argc == 4) {
        const sfx::Levels levels = sfx::Measure(*samples);
        std::printf("%s: %.3f s, peak %.3f, rms %.3f\n", argv[2],
                    static_cast<double>(samples->size()) / sfx::SAMPLE_RATE, static_cast<double>(levels.peak),
                    static_cast<double>(levels.rms));
    }
    return 0;
}
