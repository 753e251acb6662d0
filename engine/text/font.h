// A named font: a list of faces tried in order for each character (Latin, then Arabic, then CJK, ...).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class FontFace;

/// Faces in fallback order; the first face also gives the line metrics. Owned by FontLibrary (or by a
/// test); main thread only.
class Font {
public:
    explicit Font(std::string name);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return name; }
    /// Unique in the process (never reused, unlike an address), for caches keyed by font.
    uint64_t Id() const { return id; }
    /// Opens a face file (`index` picks the face in a .ttc collection) and appends it to the fallback list;
    /// false, logged, when it cannot be opened.
    bool AddFace(const std::string& path, int index = 0);
    size_t FaceCount() const { return faces.size(); }
    /// The file of face `index`; "" out of range.
    const std::string& FacePath(size_t index) const;
    /// Appends the faces of `other` (opened again for this font) to the fallback list.
    void AddFallbacks(const Font& other);
    /// False when no face could be opened: such a font lays out no glyphs.
    bool Valid() const { return !faces.empty(); }
    /// The first face with a glyph for the code point, or -1 when no face has one.
    int FaceFor(char32_t codePoint) const;

    /// For the layout code in engine/text.
    FontFace* Face(size_t index) const { return index < faces.size() ? faces[index].get() : nullptr; }

private:
    std::string name;
    uint64_t id;
    std::vector<std::unique_ptr<FontFace>> faces;
};

}  // namespace engine
