// Fonts from the project's fonts description, and helpers to read a layout back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"

namespace texttest {

using engine::TextLayout;
using engine::TextQuad;
using engine::TextSettings;
using engine::Vector2;

// Gives each test a freshly loaded font library and small helpers to read quads back. SetUp
// empties the global library, loads the project's JSON and keeps the default font in font, which
// Lay uses; TearDown empties the library again, so that one test's fonts do not carry over to the
// next. A failed ASSERT in SetUp makes gtest skip the test body, so tests may use font unchecked.
class TextFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FontLibrary::Reset();
        std::ifstream in(std::string(OSTRILON_SOURCE_DIR) + "/assets/Fonts/fonts.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        ASSERT_TRUE(engine::FontLibrary::Load(text.str(), &error)) << error;
        font = engine::FontLibrary::Get();
        ASSERT_NE(font, nullptr);
    }
    void TearDown() override { engine::FontLibrary::Reset(); }

    TextLayout Lay(std::string_view text, TextSettings settings = {}) {
        return engine::LayoutText(*font, text, settings);
    }
    static std::string U8(std::u32string_view s) { return engine::Utf8::Encode(s); }
    /// The quad of the glyph that came from the character at byte `cluster`.
    static const TextQuad* Of(const TextLayout& layout, uint32_t cluster) {
        // The result points into layout.glyphs, so the layout must outlive it; if several quads
        // share a cluster, the first is returned.
        for (const TextQuad& q : layout.glyphs) {
            if (q.cluster == cluster) return &q;
        }
        return nullptr;
    }
    static float MinX(const TextLayout& l) {
        // Stays at 1e9 for a layout without glyphs.
        float x = 1e9f;
        for (const TextQuad& q : l.glyphs)
            x = std::min(x, q.bottomLeft.x);
        return x;
    }
    static float MinY(const TextLayout& l) {
        float y = 1e9f;
        for (const TextQuad& q : l.glyphs)
            y = std::min(y, q.bottomLeft.y);
        return y;
    }

    engine::Font* font = nullptr;
};

}  // namespace texttest
