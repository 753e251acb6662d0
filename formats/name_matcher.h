// The banned-word matcher for names players show to others: a word list compared in a normal form
// that sees through case, accents, look-alike letters of other scripts, leet spellings, hidden
// characters and spelled-out words. The server uses it; the game's name check uses the same rules.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace formats {

/// Filled once (`LoadList`, `Insert`), then read concurrently from any thread (`HasBannedWords` is
/// const and thread-safe). Needs ICU (normalisation, case folding, the spoof checker's skeletons).
///
/// Texts are compared in a matching form: NFKC with case folding and default-ignorable characters
/// (zero-width spaces and joiners, soft hyphens) removed, split into words at anything that is not
/// a letter, mark or number, accents and other combining marks removed, and each word replaced by
/// its confusable skeleton (Cyrillic "а" and Latin "a" are one letter). A name is refused when, in
/// its plain form or with leet digits and symbols read as letters ("b4dw0rd", "$", "@"): a word, a
/// run of consecutive words, the run's words written together, a run of single letters spelled out
/// ("b.a.d", "b a d") or all its words together equal an entry (an entry of several words also in
/// its words written together, for a phrase joined by a zero-width space), or an entry of two or
/// more characters of a script written without spaces (Chinese, Japanese, Thai) appears anywhere.
class NameMatcher {
public:
    NameMatcher();
    ~NameMatcher();
    NameMatcher(const NameMatcher&) = delete;
    NameMatcher& operator=(const NameMatcher&) = delete;
    NameMatcher(NameMatcher&&) noexcept;
    NameMatcher& operator=(NameMatcher&&) noexcept;

    /// One entry per line, split at line feeds (a carriage return before one is dropped); lines
    /// without a letter (empty, only digits or punctuation) ban nothing.
    void LoadList(std::string_view text);
    void Insert(std::string_view entry);
    /// Whether a (valid UTF-8) name holds a banned word; false for text that is not UTF-8.
    bool HasBannedWords(std::string_view name) const;
    size_t Size() const { return entries.size(); }

    /// The words of `text` in matching form (no leet reading): for tests and tools.
    std::vector<std::string> MatchingWords(std::string_view text) const;

private:
    struct Icu;
    struct Word {
        std::string text;  ///< in matching form
        bool letter;       ///< a single character before its skeleton (a letter spelled out)
    };
    std::vector<Word> Words(std::string_view text, int leet) const;
    bool Matches(const std::vector<Word>& words) const;

    std::unique_ptr<Icu> icu;
    std::unordered_set<std::string> entries;      ///< words joined by single spaces
    std::unordered_set<std::string> runTogether;  ///< entries of several words, written together
    std::vector<std::string> unspaced;            ///< entries of scripts without spaces, found anywhere
};

/// `utf8` in Unicode normalisation form C (how names are stored, so an NFD spelling is the same name);
/// empty for text that is not UTF-8. Thread-safe.
std::string ToNfc(std::string_view utf8);

}  // namespace formats
