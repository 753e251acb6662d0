// The checks a multiple-choice level's content must pass: its question with four answers, and the zoom
// level's picture and framing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector2.h"

namespace MultipleChoice {

/// The four answer keys follow the question key: KEY_A is the right answer, KEY_B to KEY_D are wrong.
inline constexpr const char* ANSWER_LETTERS[4] = {"A", "B", "C", "D"};

/// What the zoom level's data text says: the picture's name and the close-up it starts on (texture
/// coordinates of the picture: the view's size `scale` on both axes and its lower-left corner `offset`).
struct ZoomData {
    std::string picture;
    float scale = 0;
    engine::Vector2 offset;
};

/// Reads the zoom level's tokens: picture name, start scale, offset x, offset y. A number that does not
/// parse counts as 0. nullopt with `error` set when there is no picture name or the close-up shows nothing
/// (a scale of 0 or less, or above 1). Pure.
std::optional<ZoomData> ReadZoomData(const std::vector<std::string>& tokens, int numTokens,
                                     std::string* error);

/// Checks that `key` has a question and four answers. `lookup` returns a key's text, or the key itself when
/// the language files lack it (as Localization::GetTextWithID does). Returns "" when all five are there,
/// else what is missing. Pure.
std::string CheckQuestionTexts(const std::string& key,
                               const std::function<std::string(std::string_view)>& lookup);

/// The key of a level's texts: its name in upper case.
std::string QuestionKey(std::string_view levelName);

}  // namespace MultipleChoice
