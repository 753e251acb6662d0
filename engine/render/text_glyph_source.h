// The glyph source backed by engine/text: shaped, bidi-ordered layouts on the shared glyph atlas.
#pragma once

#include "engine/render/glyph_source.h"

namespace engine {

/// Lays text out with engine/text (fonts by FontLibrary name, "" for the default) and mirrors the
/// one-channel glyph atlas into an RGBA texture (white, coverage in alpha) whenever the atlas changes.
/// Main thread only.
class TextGlyphSource : public GlyphSource {
public:
    bool Layout(std::string_view text, std::string_view font, float pixelSize, float lineSpacing,
                TextAlignment alignment, std::vector<GlyphQuad>& out) override;
    /// The RGBA copy of the atlas, current as of the last Layout.
    const std::shared_ptr<Texture2D>& AtlasTexture() const { return texture; }

    /// Installs a TextGlyphSource as GlyphSource::Current().
    static void Install();

private:
    void SyncAtlas();

    std::shared_ptr<Texture2D> texture;
    uint64_t atlasVersion = 0;
};

}  // namespace engine
