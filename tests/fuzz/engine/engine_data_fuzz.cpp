// Feeds arbitrary bytes to the readers of the engine's own data files: the layer table and the font
// description. They must refuse with a reason or read, never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/text/font_library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        engine::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)once;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    engine::Layers::Reset();
    if (engine::Layers::LoadFromJson(text, &error)) {
        for (int layer = 0; layer < engine::Layers::COUNT; ++layer) {
            const std::string name(engine::Layers::LayerToName(layer));
            if (!name.empty() && engine::Layers::NameToLayer(name) != layer) std::abort();
        }
    } else if (error.empty()) {
        std::abort();  // a refusal always says why
    }
    engine::Layers::Reset();
    error.clear();
    if (!engine::FontLibrary::Load(text, &error) && error.empty()) std::abort();
    engine::FontLibrary::Reset();
    return 0;
}
