// The banned-word filter: a list of words and phrases, matched against whole words of a name.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace formats {

/// Holds the entries of a word list ("Data/dirty_words"). Not thread-safe while being filled;
/// concurrent const use (`HasDirtyWords`) is safe once filled.
class WordFilter {
public:
    /// Splits `text` at every line feed and inserts each piece unchanged (a carriage return or spaces
    /// at its ends stay part of the entry; an empty line bans the empty word), as the game loads its list.
    void LoadList(std::string_view text);
    void Insert(std::string_view entry);
    /// `entry` is stored exactly.
    bool Contains(std::string_view entry) const;
    /// The game's name check: false for an empty name; otherwise the name is lower-cased, split at
    /// every space, and refused when any piece (empty pieces included) or the whole name is an entry.
    bool HasDirtyWords(std::string_view name) const;
    size_t Size() const { return entries.size(); }

private:
    std::unordered_set<std::string> entries;
};

/// Lower-cases UTF-8 text: ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic capitals. Invalid
/// UTF-8 bytes are kept as they are.
std::string LowerCaseUtf8(std::string_view text);

/// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsValidUtf8(std::string_view text);

/// Number of code points of well-formed UTF-8 text.
size_t CountCodePoints(std::string_view text);

}  // namespace formats
