// Fuzz target: art manifests, palettes and SVG templates parse or fail with a reason; no source escapes its
// folder.
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

/// Whether a relative path names its parent folder as one of its parts ("a/../b"; "logo...svg" does not).
bool ClimbsOut(std::string_view path) {
    while (!path.empty()) {
        const size_t slash = path.find('/');
        if (path.substr(0, slash) == "..") return true;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return false;
}

}  // namespace

#include "tools/art/manifest.h"
#include "tools/art/palette.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    art::ManifestError error;
    if (auto manifest = art::ParseManifest(text, "fuzz.atlas.txt", &error)) {
        for (const art::ArtEntry& e : manifest->entries) {
            if (ClimbsOut(e.svg) || (!e.svg.empty() && e.svg.front() == '/')) std::abort();
            if (e.width < 0 || e.width > 2048 || e.height < 0 || e.height > 2048) std::abort();
        }
    } else if (error.message.empty()) {
        std::abort();
    }
    std::string why;
    if (auto palette = art::ParsePalette(text, &why)) {
        (void)art::FillTemplate(text, *palette, "fuzz.svg", &why);
    }
    art::Palette fixed;
    fixed.values = {{"ink", "#000000"}, {"type.title", "64"}};
    if (!art::FillTemplate(text, fixed, "fuzz.svg", &why) && why.empty()) std::abort();
    return 0;
}
