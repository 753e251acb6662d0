// Checking a multiple-choice level's texts and the zoom level's data.
#include "game/levels/multiple_choice/choice_data.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace MultipleChoice {

namespace {
// A number of the data text, or 0 when the token is not one.
float NumberOr0(const std::string& token) {
    float value = 0;
    const char* end = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(token.data(), end, value);
    // The whole token has to be a finite number: "0.5x" stops at the x and gives 0, as do "inf"
    // and "nan", which from_chars itself accepts.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return 0;
    return value;
}
}  // namespace

std::optional<ZoomData> ReadZoomData(const std::vector<std::string>& tokens, int numTokens,
                                     std::string* error) {
    auto fail = [error](std::string why) -> std::optional<ZoomData> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (numTokens < 1 || tokens.empty() || tokens[0].empty()) return fail("the data names no picture");
    ZoomData zoom;
    zoom.picture = tokens[0];
    auto at = [&](int i) {
        // The count comes separately from the vector, so both limits are tested.
        return i < numTokens && static_cast<size_t>(i) < tokens.size() ? NumberOr0(tokens[i]) : 0;
    };
    zoom.scale = at(1);
    zoom.offset = engine::Vector2(at(2), at(3));
    // A missing or unreadable scale has become 0 by now and fails here, while a missing offset
    // simply stays 0. The tokens cat, 0.25, 0.1, 0.6 pass and show a quarter of the picture along
    // each axis.
    if (!(zoom.scale > 0) || zoom.scale > 1)
        return fail("the close-up of \"" + zoom.picture + "\" has the scale " +
                    (numTokens > 1 ? tokens[1] : "(none)") + ", not one above 0 and at most 1");
    return zoom;
}

std::string CheckQuestionTexts(const std::string& key,
                               const std::function<std::string(std::string_view)>& lookup) {
    std::string missing;
    auto check = [&](const std::string& k) {
        // Checking goes on after a gap, so one message names them all, such as "no text for CAT_B,
        // CAT_D".
        if (lookup(k) == k) missing += (missing.empty() ? "" : ", ") + k;
    };
    check(key);
    for (const char* letter : ANSWER_LETTERS)
        check(key + "_" + letter);
    return missing.empty() ? std::string() : "no text for " + missing;
}

std::string QuestionKey(std::string_view levelName) {
    std::string key(levelName);
    // The cast matters because toupper is undefined for a negative char.
    for (char& c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

}  // namespace MultipleChoice
