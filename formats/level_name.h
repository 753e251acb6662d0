// The rules a level name must meet before it is saved or published: trimmed, in NFC, 1 to 30
// characters, no hidden or direction-changing characters and no banned word.
#pragma once

#include <string>
#include <string_view>

#include "formats/name_matcher.h"

namespace formats {

/// Level names count code points after NFC, as the server stores them.
constexpr size_t MAX_LEVEL_NAME_CHARS = 30;

enum class LevelNameProblem { NONE, EMPTY, TOO_LONG, NOT_UTF8, HIDDEN_CHARACTERS, BANNED };

/// `name` without the spaces, tabs and line breaks at its ends.
std::string_view TrimName(std::string_view name);

/// Whether a name holds a character that hides or disguises what others see: C0 and C1 controls,
/// DEL, line and paragraph separators, and the bidirectional embeddings, overrides, isolates and marks.
/// False for text that is not UTF-8 (check that first).
bool HasHiddenCharacters(std::string_view name);

/// Checks a level name as the server will: trims it, composes it (NFC) into `*normalised` when given,
/// then tests length, hidden characters and the word list. Thread-safe for a filled matcher.
LevelNameProblem CheckLevelName(std::string_view name, const NameMatcher& words,
                                std::string* normalised = nullptr);

}  // namespace formats
