// Text labels through engine/text: layout in logical order (bidi and joining done there), atlas mirroring.
#include "engine/render/text_glyph_source.h"

#include "engine/text/font_library.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"

namespace engine {

void TextGlyphSource::Install() {
    GlyphSource::Set(std::make_shared<TextGlyphSource>());
}

void TextGlyphSource::SyncAtlas() {
    const GlyphAtlas& atlas = FontLibrary::Atlas();
    if (texture && atlasVersion == atlas.Version()) return;
    // Atlas rows run top to bottom, like an image's; coverage becomes alpha over white.
    Image image(atlas.Width(), atlas.Height());
    const std::vector<uint8_t>& coverage = atlas.Pixels();
    for (size_t i = 0; i < image.pixels.size() && i < coverage.size(); ++i)
        image.pixels[i] = {255, 255, 255, coverage[i]};
    if (texture && texture->Width() == image.width && texture->Height() == image.height) {
        texture->SetPixels(image);
        texture->Apply();
    } else {
        texture = Texture2D::FromImage(std::move(image));
        // Replaced as a whole on every change, so the GPU copy is the only one it needs.
        texture->SetKeepsPixels(false);
    }
    atlasVersion = atlas.Version();
}

bool TextGlyphSource::Layout(std::string_view text, std::string_view font, float pixelSize, float lineSpacing,
                             TextAlignment alignment, std::vector<GlyphQuad>& out) {
    Font* face = FontLibrary::Get(font.empty() ? FontLibrary::DEFAULT_FONT : font);
    if (!face) return false;
    TextSettings settings;
    settings.pixelSize = pixelSize;
    settings.lineSpacing = lineSpacing > 0 ? lineSpacing : 1.0f;
    settings.horizontal = alignment == TextAlignment::LEFT    ? HorizontalAlign::LEFT
                          : alignment == TextAlignment::RIGHT ? HorizontalAlign::RIGHT
                                                              : HorizontalAlign::CENTER;
    TextLayout layout = LayoutText(*face, text, settings);
    SyncAtlas();
    // Layout space has the box's bottom-left at the origin; the label's anchor is the alignment point
    // across and the middle of the box up and down.
    float dx = alignment == TextAlignment::LEFT    ? 0.0f
               : alignment == TextAlignment::RIGHT ? -layout.size.x
                                                   : -layout.size.x * 0.5f;
    float dy = -layout.size.y * 0.5f;
    for (const TextQuad& q : layout.glyphs) {
        GlyphQuad g;
        g.position =
            Rect::MinMaxRect(q.bottomLeft.x + dx, q.bottomLeft.y + dy, q.topRight.x + dx, q.topRight.y + dy);
        // The atlas's v runs down its rows; the texture's runs up from its bottom row.
        g.uv = Rect::MinMaxRect(q.uvBottomLeft.x, 1.0f - q.uvBottomLeft.y, q.uvTopRight.x,
                                1.0f - q.uvTopRight.y);
        g.texture = texture.get();
        out.push_back(g);
    }
    return true;
}

}  // namespace engine
