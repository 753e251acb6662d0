// Font: the fallback list of faces and which face draws a character.
#include "engine/text/font.h"

#include "engine/text/internal/font_face.h"

namespace engine {

namespace {
uint64_t lastFontId = 0;
}

Font::Font(std::string fontName) : name(std::move(fontName)), id(++lastFontId) {}
Font::~Font() = default;

bool Font::AddFace(const std::string& path, int index) {
    auto face = FontFace::Open(path, index);
    if (!face) return false;
    faces.push_back(std::move(face));
    return true;
}

void Font::AddFallbacks(const Font& other) {
    for (const auto& face : other.faces)
        AddFace(face->Path(), face->Index());
}

const std::string& Font::FacePath(size_t index) const {
    static const std::string none;
    return index < faces.size() ? faces[index]->Path() : none;
}

int Font::FaceFor(char32_t codePoint) const {
    for (size_t i = 0; i < faces.size(); ++i) {
        if (faces[i]->HasGlyph(codePoint)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
