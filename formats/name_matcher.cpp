// Name matching through ICU: NFKC case folding, marks removed, confusable skeletons, leet readings.
#include "formats/name_matcher.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <unicode/uspoof.h>
#include <unicode/utf8.h>

#include <stdexcept>
#include <type_traits>

#include "formats/word_filter.h"

namespace formats {

struct NameMatcher::Icu {
    const icu::Normalizer2* foldCase = nullptr;  // NFKC, case folded, default ignorables removed
    const icu::Normalizer2* decompose = nullptr;
    const icu::Normalizer2* compose = nullptr;
    USpoofChecker* spoof = nullptr;
    ~Icu() {
        if (spoof) uspoof_close(spoof);
    }
};

namespace {

// Leet readings: 0 plain, 1 digits and symbols as letters with "1" as "i", 2 the same with "1" as "l".
constexpr int LEET_READINGS = 3;

UChar32 LeetLetter(UChar32 c, int leet, bool insideWord) {
    if (leet == 0) return c;
    switch (c) {
        case '0':
            return 'o';
        case '1':
            return leet == 1 ? 'i' : 'l';
        case '2':
            return 'z';
        case '3':
            return 'e';
        case '4':
        case '@':
            return 'a';
        case '5':
        case '$':
            return 's';
        case '6':
        case '9':
            return 'g';
        case '7':
            return 't';
        case '8':
            return 'b';
        // Only between letters: "bad!" is still "bad".
        case '!':
        case '|':
            return insideWord ? (c == '!' ? 'i' : 'l') : c;
        case '+':
            return insideWord ? 't' : c;
        default:
            return c;
    }
}

bool IsWordCharacter(UChar32 c) {
    return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

// A script whose words are written without spaces between them.
bool IsUnspacedScript(UChar32 c) {
    UErrorCode status = U_ZERO_ERROR;
    UScriptCode script = uscript_getScript(c, &status);
    return U_SUCCESS(status) &&
           (script == USCRIPT_HAN || script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA ||
            script == USCRIPT_THAI || script == USCRIPT_LAO || script == USCRIPT_KHMER ||
            script == USCRIPT_MYANMAR);
}

template <typename WordList>
std::string Join(const WordList& words, size_t first, size_t end, const char* separator) {
    std::string out;
    for (size_t i = first; i < end; ++i) {
        if (i > first) out += separator;
        if constexpr (std::is_same_v<typename WordList::value_type, std::string>)
            out += words[i];
        else
            out += words[i].text;
    }
    return out;
}

}  // namespace

NameMatcher::NameMatcher() : icu(std::make_unique<Icu>()) {
    UErrorCode status = U_ZERO_ERROR;
    icu->foldCase = icu::Normalizer2::getNFKCCasefoldInstance(status);
    icu->decompose = icu::Normalizer2::getNFDInstance(status);
    icu->compose = icu::Normalizer2::getNFCInstance(status);
    icu->spoof = uspoof_open(&status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU cannot start: ") + u_errorName(status));
}

NameMatcher::~NameMatcher() = default;
NameMatcher::NameMatcher(NameMatcher&&) noexcept = default;
NameMatcher& NameMatcher::operator=(NameMatcher&&) noexcept = default;

std::vector<NameMatcher::Word> NameMatcher::Words(std::string_view text, int leet) const {
    if (!IsValidUtf8(text)) return {};
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString folded = icu->foldCase->normalize(
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size()))), status);
    if (U_FAILURE(status)) return {};
    // Words of letters, marks and numbers (leet symbols count as letters inside a word).
    std::vector<icu::UnicodeString> raw(1);
    for (int32_t i = 0; i < folded.length(); i = folded.moveIndex32(i, 1)) {
        UChar32 c = folded.char32At(i);
        int32_t next = folded.moveIndex32(i, 1);
        bool before = !raw.back().isEmpty();
        bool after = next < folded.length() && IsWordCharacter(folded.char32At(next));
        UChar32 read = LeetLetter(c, leet, before && after);
        if (IsWordCharacter(read)) {
            raw.back().append(read);
        } else if (!raw.back().isEmpty()) {
            raw.emplace_back();
        }
    }
    if (raw.back().isEmpty()) raw.pop_back();
    std::vector<Word> words;
    for (const icu::UnicodeString& word : raw) {
        // Accents and other combining marks off, then each letter as its confusable skeleton.
        icu::UnicodeString decomposed = icu->decompose->normalize(word, status), bare;
        for (int32_t i = 0; i < decomposed.length(); i = decomposed.moveIndex32(i, 1)) {
            UChar32 c = decomposed.char32At(i);
            if ((U_GET_GC_MASK(c) & (U_GC_MN_MASK | U_GC_ME_MASK)) == 0) bare.append(c);
        }
        if (bare.isEmpty()) continue;
        bool letter = bare.countChar32() == 1;
        icu::UnicodeString skeleton;
        uspoof_getSkeletonUnicodeString(icu->spoof, 0, icu->compose->normalize(bare, status), skeleton,
                                        &status);
        icu::UnicodeString cased = icu->foldCase->normalize(skeleton, status);
        if (U_FAILURE(status)) return {};
        std::string utf8;
        cased.toUTF8String(utf8);
        words.push_back(Word{std::move(utf8), letter});
    }
    return words;
}

std::vector<std::string> NameMatcher::MatchingWords(std::string_view text) const {
    std::vector<std::string> out;
    for (Word& word : Words(text, 0))
        out.push_back(std::move(word.text));
    return out;
}

void NameMatcher::LoadList(std::string_view text) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        Insert(line);
        start = end + 1;
    }
}

void NameMatcher::Insert(std::string_view entry) {
    std::vector<Word> words = Words(entry, 0);
    // An entry without a letter would ban a plain number ("13." in one list bans "Level 13").
    bool letters = false;
    for (int32_t i = 0; i < int32_t(entry.size()) && !letters;) {
        UChar32 c;
        U8_NEXT(entry.data(), i, int32_t(entry.size()), c);
        letters = c >= 0 && (U_GET_GC_MASK(c) & U_GC_L_MASK) != 0;
    }
    if (words.empty() || !letters) return;
    entries.insert(Join(words, 0, words.size(), " "));
    if (words.size() > 1) runTogether.insert(Join(words, 0, words.size(), ""));
    // An entry of a script without spaces is found inside longer text; a single such character is
    // too often part of harmless words, so it has to stand alone.
    std::string together = Join(words, 0, words.size(), "");
    int32_t characters = 0;
    bool unspacedScript = true;
    for (int32_t i = 0; i < int32_t(together.size());) {
        UChar32 c;
        U8_NEXT(together.data(), i, int32_t(together.size()), c);
        unspacedScript = unspacedScript && c >= 0 && IsUnspacedScript(c);
        ++characters;
    }
    if (unspacedScript && characters >= 2) unspaced.push_back(together);
}

bool NameMatcher::Matches(const std::vector<Word>& words) const {
    for (size_t first = 0; first < words.size(); ++first) {
        std::string spaced, together;
        for (size_t end = first + 1; end <= words.size(); ++end) {
            if (end > first + 1) spaced += " ";
            spaced += words[end - 1].text;
            together += words[end - 1].text;
            if (entries.count(spaced) || runTogether.count(together)) return true;
        }
    }
    // Spelled out: a run of two or more single letters, and all the words written together.
    for (size_t first = 0; first < words.size(); ++first) {
        std::string letters;
        for (size_t end = first; end < words.size() && words[end].letter; ++end) {
            letters += words[end].text;
            if (end > first && entries.count(letters)) return true;
        }
    }
    std::string all = Join(words, 0, words.size(), "");
    if (entries.count(all)) return true;
    for (const std::string& entry : unspaced)
        if (all.find(entry) != std::string::npos) return true;
    return false;
}

std::string ToNfc(std::string_view utf8) {
    if (!IsValidUtf8(utf8)) return {};
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return {};
    icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), int32_t(utf8.size())));
    if (nfc->isNormalized(text, status) && U_SUCCESS(status)) return std::string(utf8);
    icu::UnicodeString composed = nfc->normalize(text, status);
    if (U_FAILURE(status)) return {};
    std::string out;
    composed.toUTF8String(out);
    return out;
}

bool NameMatcher::HasBannedWords(std::string_view name) const {
    for (int leet = 0; leet < LEET_READINGS; ++leet) {
        std::vector<Word> words = Words(name, leet);
        if (!words.empty() && Matches(words)) return true;
    }
    return false;
}

}  // namespace formats
