// Bidirectional text: logical strings to Arabic presentation forms in visual order, for text shown as-is.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Pure functions over FriBiDi; thread-safe.
class Bidi {
public:
    /// Turns a logical UTF-8 string into its visual form: Arabic letters replaced by their joined
    /// presentation forms (lam-alef as one ligature), mirrored brackets in right-to-left runs, and every line
    /// (split at '\n' or "\r\n", which are kept in place) reordered for display from left to right. The
    /// paragraph direction comes from each line's first strong character. The U+FEFF placeholders FriBiDi
    /// leaves after lam-alef ligatures are removed. Malformed UTF-8 becomes U+FFFD; text with no
    /// right-to-left characters comes back unchanged.
    ///
    /// The result is meant for drawing with TextDirection::VISUAL; text laid out with the default
    /// direction must stay logical, or it is reversed twice.
    static std::string ToVisual(std::string_view logicalUtf8);

    /// True when the text holds a right-to-left character (Hebrew, Arabic and their presentation forms).
    static bool HasRightToLeft(std::string_view utf8);
    /// True when the first strong character of the text is right-to-left (its paragraph direction in the
    /// layout's AUTO mode); false for text without strong characters (digits only, say).
    static bool StartsRightToLeft(std::string_view utf8);
};

}  // namespace engine
