// Paragraph shaping: FriBiDi embedding levels, a face and a script per character, then HarfBuzz per run.
#include "engine/text/internal/text_shaper.h"

#include <fribidi.h>
#include <hb.h>

#include "engine/text/font.h"
#include "engine/text/internal/font_face.h"

namespace engine {

namespace {
// Gives one bidi level per character; odd levels run right to left, even ones left to right. The
// vector is filled first with the plain answer for the requested direction (1 for RIGHT_TO_LEFT,
// otherwise 0), so VISUAL text, empty text and a FriBiDi failure can all return it as it is.
std::vector<int> EmbeddingLevels(const std::u32string& text, TextDirection direction) {
    std::vector<int> levels(text.size(), direction == TextDirection::RIGHT_TO_LEFT ? 1 : 0);
    if (direction == TextDirection::VISUAL || text.empty()) return levels;
    auto length = static_cast<FriBidiStrIndex>(text.size());
    std::vector<FriBidiChar> chars(text.begin(), text.end());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> raw(text.size());
    fribidi_get_bidi_types(chars.data(), length, types.data());
    fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
    // AUTO passes the neutral type, which lets FriBiDi take the base direction from the first
    // strong character. In a left-to-right paragraph, "ab " followed by two Hebrew letters gets
    // the levels 0 0 0 1 1.
    FriBidiParType base = direction == TextDirection::LEFT_TO_RIGHT   ? FRIBIDI_PAR_LTR
                          : direction == TextDirection::RIGHT_TO_LEFT ? FRIBIDI_PAR_RTL
                                                                      : FRIBIDI_PAR_ON;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &base, raw.data()))
        return levels;
    for (size_t i = 0; i < raw.size(); ++i)
        levels[i] = raw[i];
    return levels;
}

// These values name no writing system of their own, so Scripts and Faces both settle such
// characters from their surroundings.
bool IsNeutralScript(hb_script_t s) {
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

/// Scripts per character; spaces, digits, punctuation and marks take their neighbour's script, so they
/// stay in the run around them.
std::vector<hb_script_t> Scripts(const std::u32string& text) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> scripts(text.size(), HB_SCRIPT_COMMON);
    hb_script_t last = HB_SCRIPT_COMMON;
    // The forward pass carries the last real script over the neutrals after it. For "12 ab, 3" it
    // leaves the first three characters common and makes the rest Latin.
    for (size_t i = 0; i < text.size(); ++i) {
        hb_script_t s = hb_unicode_script(unicode, text[i]);
        if (!IsNeutralScript(s)) last = s;
        scripts[i] = last;
    }
    // Only neutrals before the first real script are still unset here, and walking backwards means
    // `last` holds that script when they are reached. Text with no real script at all stays common
    // throughout.
    for (size_t i = text.size(); i-- > 0;) {  // leading neutrals take the first real script
        if (!IsNeutralScript(scripts[i]))
            last = scripts[i];
        else
            scripts[i] = last;
    }
    return scripts;
}

/// The face per character: the first in the fallback list with a glyph, except that neutral characters
/// keep the face of the character before them when it has them too.
std::vector<int> Faces(const Font& font, const std::u32string& text) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<int> faces(text.size(), 0);
    for (size_t i = 0; i < text.size(); ++i) {
        bool neutral = IsNeutralScript(hb_unicode_script(unicode, text[i]));
        // Staying on the previous face keeps a space or comma from starting a new run merely
        // because an earlier face in the list also has it.
        if (i > 0 && neutral && font.Face(static_cast<size_t>(faces[i - 1]))->HasGlyph(text[i])) {
            faces[i] = faces[i - 1];
            continue;
        }
        int face = font.FaceFor(text[i]);
        // A negative index means that no face was found. The character then joins the face before
        // it, or face 0 at the start, so each entry is an index that can be passed to Face().
        faces[i] = face >= 0 ? face : (i > 0 ? faces[i - 1] : 0);
    }
    return faces;
}

// Shapes the characters [run.start, run.end) and appends their glyphs to the run. When the face
// gives no shaping font, the run keeps its range and level but has no glyphs.
void ShapeRun(Font& font, const std::u32string& text, int pixelSize, hb_script_t script, bool visual,
              ShapedRun& run) {
    hb_font_t* hbFont = font.Face(static_cast<size_t>(run.face))->ShapingFont(pixelSize);
    if (!hbFont) return;
    hb_buffer_t* buffer = hb_buffer_create();
    // The whole paragraph is passed with the run as a window into it, so HarfBuzz sees the
    // characters on either side, which Arabic joining depends on. It also makes the cluster values
    // indices into the paragraph rather than into the run.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                        static_cast<unsigned>(run.start), static_cast<int>(run.end - run.start));
    // HarfBuzz returns right-to-left glyphs already ordered from left to right on screen, so
    // ArrangeLine can append a run's glyphs as they come and has to reorder only whole pieces.
    hb_buffer_set_direction(buffer, run.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // Visual text is already shaped into presentation forms; a script shaper would try to join it again.
    hb_buffer_set_script(buffer, visual ? HB_SCRIPT_COMMON : script);
    hb_buffer_set_language(buffer, hb_language_get_default());
    hb_shape(hbFont, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    run.glyphs.reserve(count);
    for (unsigned g = 0; g < count; ++g) {
        ShapedGlyph glyph;
        // After shaping, `codepoint` holds a glyph index in the face and no longer a character.
        glyph.glyph = infos[g].codepoint;
        glyph.charIndex = infos[g].cluster;
        // Positions are in 64ths of a pixel: an x_advance of 1280 becomes 20 pixels.
        glyph.advance = static_cast<float>(positions[g].x_advance) / 64.0f;
        glyph.offset = {static_cast<float>(positions[g].x_offset) / 64.0f,
                        static_cast<float>(positions[g].y_offset) / 64.0f};
        run.glyphs.push_back(glyph);
    }
    // The info and position arrays belong to the buffer, so it can be destroyed only after the
    // loop has copied them.
    hb_buffer_destroy(buffer);
}
}  // namespace

// Splits the text into runs that share level, face and script, and shapes each one. The runs stay
// in logical order and cover the text without gaps; ArrangeLine does the visual reordering later,
// line by line. With an invalid font the result has no runs, but its per-character arrays still
// match the text in length.
ShapedParagraph ShapeParagraph(Font& font, std::u32string text, int pixelSize, TextDirection direction) {
    ShapedParagraph p;
    p.text = std::move(text);
    p.advances.assign(p.text.size(), 0);
    p.clusterStart.assign(p.text.size(), false);
    if (!font.Valid() || p.text.empty()) return p;
    std::vector<int> levels = EmbeddingLevels(p.text, direction);
    std::vector<hb_script_t> scripts = Scripts(p.text);
    std::vector<int> faces = Faces(font, p.text);
    bool visual = direction == TextDirection::VISUAL;
    for (size_t start = 0; start < p.text.size();) {
        size_t end = start + 1;
        // All three must match because a HarfBuzz call takes a single font, direction and script.
        while (end < p.text.size() && levels[end] == levels[start] && faces[end] == faces[start] &&
               scripts[end] == scripts[start])
            ++end;
        ShapedRun run;
        run.start = start;
        run.end = end;
        run.level = levels[start];
        run.face = faces[start];
        ShapeRun(font, p.text, pixelSize, scripts[start], visual, run);
        for (const ShapedGlyph& g : run.glyphs) {
            if (g.charIndex >= p.text.size()) continue;
            // A cluster's whole advance is booked on the character its glyphs name, and several
            // glyphs may add to it. If "fi" becomes one ligature 12 pixels wide, the advances are
            // 12 and 0, and only the "f" is marked as a cluster start.
            p.advances[g.charIndex] += g.advance;
            p.clusterStart[g.charIndex] = true;
        }
        p.runs.push_back(std::move(run));
        start = end;
    }
    return p;
}

}  // namespace engine
