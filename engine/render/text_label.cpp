// Text labels lay out through the installed glyph source; the source is held here.
#include "engine/render/text_label.h"

namespace engine {

namespace {
std::shared_ptr<GlyphSource>& Installed() {
    static std::shared_ptr<GlyphSource> source;
    return source;
}
}  // namespace

GlyphSource* GlyphSource::Current() {
    return Installed().get();
}

void GlyphSource::Set(std::shared_ptr<GlyphSource> source) {
    Installed() = std::move(source);
}

bool TextLabel::Layout(std::vector<GlyphQuad>& out) const {
    out.clear();
    GlyphSource* source = GlyphSource::Current();
    if (!source || text.empty()) return false;
    return source->Layout(text, font, fontSize, lineSpacing, alignment, out);
}

}  // namespace engine
