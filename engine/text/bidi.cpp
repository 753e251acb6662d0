// Bidi::ToVisual over FriBiDi: embedding levels, Arabic joining and shaping, then reordering line by line.
#include "engine/text/bidi.h"

#include <fribidi.h>

#include <vector>

#include "engine/text/utf8.h"

namespace engine {

namespace {
constexpr char32_t ZERO_WIDTH_NO_BREAK_SPACE = 0xFEFF;

/// One line of code points in visual order with Arabic presentation forms.
std::u32string LineToVisual(const std::u32string& logical) {
    if (logical.empty()) return logical;
    auto length = static_cast<FriBidiStrIndex>(logical.size());
    std::vector<FriBidiChar> text(logical.begin(), logical.end());
    std::vector<FriBidiCharType> types(logical.size());
    std::vector<FriBidiBracketType> brackets(logical.size());
    std::vector<FriBidiLevel> levels(logical.size());
    std::vector<FriBidiArabicProp> joining(logical.size());

    fribidi_get_bidi_types(text.data(), length, types.data());
    fribidi_get_bracket_types(text.data(), length, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                             levels.data()))
        return logical;  // out of memory inside FriBiDi: show the text unshaped rather than nothing

    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    fribidi_get_joining_types(text.data(), length, joining.data());
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
    fribidi_shape(flags, levels.data(), length, joining.data(), text.data());
    if (!fribidi_reorder_line(flags, types.data(), length, 0, direction, levels.data(), text.data(), nullptr))
        return logical;

    std::u32string visual;
    visual.reserve(text.size());
    for (FriBidiChar c : text) {
        if (c != ZERO_WIDTH_NO_BREAK_SPACE) visual.push_back(static_cast<char32_t>(c));
    }
    return visual;
}
}  // namespace

std::string Bidi::ToVisual(std::string_view logicalUtf8) {
    std::u32string text = Utf8::Decode(logicalUtf8);
    std::u32string out;
    out.reserve(text.size());
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        // A "\r\n" line end stays at the end of its line rather than being reordered with the text.
        bool carriageReturn = end > start && text[end - 1] == U'\r';
        out += LineToVisual(text.substr(start, end - start - (carriageReturn ? 1 : 0)));
        if (carriageReturn) out.push_back(U'\r');
        if (end < text.size()) out.push_back(U'\n');
        start = end + 1;
    }
    return Utf8::Encode(out);
}

bool Bidi::HasRightToLeft(std::string_view utf8) {
    for (char32_t c : Utf8::Decode(utf8)) {
        if (FRIBIDI_IS_RTL(fribidi_get_bidi_type(c))) return true;
    }
    return false;
}

bool Bidi::StartsRightToLeft(std::string_view utf8) {
    for (char32_t c : Utf8::Decode(utf8)) {
        FriBidiCharType type = fribidi_get_bidi_type(c);
        if (FRIBIDI_IS_STRONG(type)) return FRIBIDI_IS_RTL(type);
    }
    return false;
}

}  // namespace engine
