// Fuzzes the text path that players' text and language files reach: UTF-8, Bidi::ToVisual and layout.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "engine/text/bidi.h"
#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Font* font = [] {
        engine::Log::SetStderrEnabled(false);
        return engine::FontLibrary::Get();
    }();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Bidi::ToVisual(text);
    if (font) {
        engine::TextSettings settings;
        settings.pixelSize = 16;
        settings.maxWidth = 200;
        engine::LayoutText(*font, text, settings);
    }
    return 0;
}
