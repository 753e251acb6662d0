// Names that players show to others (level, creator and account names): which characters they may
// hold, and the banned-word filter, matched after Unicode normalisation.
#pragma once

#include <string>
#include <string_view>

#include "formats/name_matcher.h"

namespace server {

/// Whether `text` is well-formed UTF-8 without U+0000: what every string from outside must be before
/// it reaches storage (PostgreSQL would cut a text at the NUL; SQLite would keep it).
bool IsCleanText(std::string_view text);

/// Whether a (clean) name holds a character that hides or disguises what others see: C0 and C1
/// controls, DEL, line and paragraph separators, and the bidirectional embeddings, overrides,
/// isolates and marks.
bool HasHiddenCharacters(std::string_view name);

/// The form names and entries are matched in: NFKC, case folded, default-ignorable characters
/// (zero-width spaces and joiners, soft hyphens, ...) removed. Empty for text that is not UTF-8.
std::string MatchingForm(std::string_view text);

/// The server's banned-word filter over the shared word list, with the rules of
/// `formats::NameMatcher` (the game's name check uses the same). Filled before serving, then read
/// concurrently.
class NameFilter {
public:
    /// One entry per line (split at line feeds); lines without a letter or number are skipped.
    void LoadList(std::string_view text) { matcher.LoadList(text); }
    void Insert(std::string_view entry) { matcher.Insert(entry); }
    /// See `formats::NameMatcher::HasBannedWords`.
    bool HasDirtyWords(std::string_view name) const { return matcher.HasBannedWords(name); }
    size_t Size() const { return matcher.Size(); }

private:
    formats::NameMatcher matcher;
};

}  // namespace server
