// Reading art manifests line by line, with every value checked before the build uses it.
#include "tools/art/manifest.h"

#include <charconv>
#include <cmath>
#include <set>

namespace art {

namespace {

// Parses a manifest in one pass into a list of entries, stopping at the first mistake. Run cuts
// the text into lines and words, handles "size" directives itself and gives other lines to Entry,
// which checks name and source and passes the remaining words to Option. The small checkers above
// the parser hold the rules for single values. Failures go through Parser::Fail, which adds the
// file and the current line, so the line counter must be advanced before a line is examined.
constexpr int MAX_SIZE = 2048;

// The words are views into the given text and last no longer than it does. Carriage returns count
// as blanks, so files with Windows line ends read the same.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r'))
            ++i;
        const size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\r')
            ++i;
        // Blanks at the end of a line leave start equal to i; the test keeps them from adding an
        // empty word.
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

// Names become file names in the work and output folders, so dots and slashes are not allowed.
bool IsName(std::string_view s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

// "1f34e" or "1f468-200d-1f373": Twemoji's file names, lower-case hexadecimal joined by "-".
bool IsCodePoint(std::string_view s) {
    if (s.empty() || s.size() > 80) return false;
    // Counts the digits since the last "-"; a group needs 2 to 6. "1f468-200d-1f373" has runs of
    // 5, 4 and 5 and passes, while "1f34e-" ends with a run of 0 and fails.
    size_t run = 0;
    for (char c : s) {
        if (c == '-') {
            if (run < 2) return false;
            run = 0;
        } else if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) {
            if (++run > 6) return false;
        } else {
            return false;
        }
    }
    return run >= 2;
}

bool IsSvgPath(std::string_view s) {
    if (s.size() < 5 || !s.ends_with(".svg") || s.front() == '/' || s.size() > 200) return false;
    for (char c : s) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-' || c == '.' || c == '/';
        if (!plain) return false;
    }
    size_t start = 0;
    // Checks the path part by part: "../a.svg" fails on "..", and "ui//a.svg" on its empty part.
    // After the last part, start becomes size + 1, which ends the loop.
    while (start <= s.size()) {
        size_t end = s.find('/', start);
        if (end == std::string_view::npos) end = s.size();
        const std::string_view part = s.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// Reads exactly count numbers. The last one takes the rest of the text, so with count 2 "1,2,3"
// fails: its second part is "2,3" and parsing stops at the comma. On failure some of out may
// already be written.
bool Numbers(std::string_view s, char separator, float* out, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const size_t end = i + 1 < count ? s.find(separator) : s.size();
        if (end == std::string_view::npos) return false;
        const std::string_view part = s.substr(0, end);
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), out[i]);
        // from_chars accepts "inf" and "nan", so these are refused separately; range checks in the
        // callers rely on that.
        if (ec != std::errc() || ptr != part.data() + part.size() || !std::isfinite(out[i])) return false;
        s = i + 1 < count ? s.substr(end + 1) : std::string_view();
    }
    return true;
}

bool Size(std::string_view s, int& width, int& height) {
    float v[2];
    if (s.find('x') != std::string_view::npos) {
        if (!Numbers(s, 'x', v, 2)) return false;
    } else {
        // With a count of 1 the separator is not used. "160" becomes 160 by 160.
        if (!Numbers(s, ',', v, 1)) return false;
        v[1] = v[0];
    }
    for (float f : v) {
        if (f < 1 || f > MAX_SIZE || f != std::floor(f)) return false;
    }
    // Written after the checks, so a refused size leaves the caller's values as they were.
    width = static_cast<int>(v[0]);
    height = static_cast<int>(v[1]);
    return true;
}

class Parser {
public:
    Parser(std::string_view fileName, ManifestError* errorOut) : file(fileName), error(errorOut) {}
    std::optional<ArtManifest> Run(std::string_view text);

private:
    bool Fail(std::string message) {
        // The caller may pass a null error and learn only that parsing failed.
        if (error) *error = ManifestError{std::string(file), line, std::move(message)};
        return false;
    }
    bool Entry(const std::vector<std::string_view>& words);
    bool Option(ArtEntry& entry, std::string_view option);

    // A view, so the caller's file name must outlive the parser.
    std::string_view file;
    ManifestError* error;
    int line = 0;
    // Set by "size" lines; 0 leaves the size to the SVG.
    int defaultWidth = 0, defaultHeight = 0;
    std::set<std::string, std::less<>> names;
    ArtManifest manifest;
};

std::optional<ArtManifest> Parser::Run(std::string_view text) {
    while (!text.empty()) {
        ++line;
        const size_t end = text.find('\n');
        // On a last line without a newline, end is npos and substr takes everything that is left.
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (size_t hash = raw.find('#'); hash != std::string_view::npos) raw = raw.substr(0, hash);
        const auto words = Words(raw);
        if (words.empty()) continue;
        // Tested before Entry, so "size" cannot be used as a sprite name.
        if (words[0] == "size") {
            if (words.size() != 2 || !Size(words[1], defaultWidth, defaultHeight)) {
                Fail("\"size\" expects one size such as 160 or 320x120 (1 to 2048)");
                return std::nullopt;
            }
            continue;
        }
        if (!Entry(words)) return std::nullopt;
    }
    if (manifest.entries.size() > 4096) {
        line = 0;
        Fail("more than 4096 entries");
        return std::nullopt;
    }
    // A member is not moved on return by itself. This empties the parser, so Run works once per
    // object.
    return std::move(manifest);
}

bool Parser::Entry(const std::vector<std::string_view>& words) {
    if (words.size() < 2) return Fail("expected \"NAME SOURCE [options]\"");
    ArtEntry entry;
    entry.line = line;
    if (!IsName(words[0]))
        return Fail("\"" + std::string(words[0]) + "\" is not a name (a-z, 0-9 and _, at most 64)");
    entry.name = std::string(words[0]);
    if (names.count(entry.name)) return Fail("\"" + entry.name + "\" is named twice");
    if (IsCodePoint(words[1])) {
        entry.codePoint = std::string(words[1]);
    } else if (IsSvgPath(words[1])) {
        entry.svg = std::string(words[1]);
    } else {
        return Fail("\"" + std::string(words[1]) +
                    "\" is neither a code point (such as 1f34e) nor a relative .svg path inside the folder");
    }
    // Copied before the options are read, so a size= on the line replaces the default, and later
    // directives do not affect this entry.
    entry.width = defaultWidth;
    entry.height = defaultHeight;
    for (size_t i = 2; i < words.size(); ++i) {
        if (!Option(entry, words[i])) return false;
    }
    // Waits until the options are done, because size= may come after border=. Borders of 20 left
    // and right need a width of at least 40. With width 0 the final size is not known yet, so
    // nothing is compared.
    if (entry.border && entry.width > 0) {
        const auto& b = *entry.border;
        if (b[0] + b[2] > entry.width || b[1] + b[3] > entry.height)
            return Fail("the border of \"" + entry.name + "\" is wider than its size");
    }
    // Must come before the move below, which takes the name out of entry.
    names.insert(entry.name);
    manifest.entries.push_back(std::move(entry));
    return true;
}

// Options may come in any order, and when one is repeated the last value stands.
bool Parser::Option(ArtEntry& entry, std::string_view option) {
    const size_t equals = option.find('=');
    if (equals == std::string_view::npos) return Fail("\"" + std::string(option) + "\" is not key=value");
    const std::string_view key = option.substr(0, equals), value = option.substr(equals + 1);
    if (key == "size") {
        if (!Size(value, entry.width, entry.height))
            return Fail("size expects a size such as 160 or 320x120 (1 to 2048)");
    } else if (key == "border") {
        std::array<float, 4> b{};
        if (!Numbers(value, ',', b.data(), 4) || b[0] < 0 || b[1] < 0 || b[2] < 0 || b[3] < 0 ||
            b[0] > MAX_SIZE || b[1] > MAX_SIZE || b[2] > MAX_SIZE || b[3] > MAX_SIZE)
            return Fail("border expects four pixel widths, left,bottom,right,top");
        entry.border = b;
    } else if (key == "pivot") {
        // Values from -1 to 2 allow a pivot outside the picture, up to one picture size beyond its
        // edges.
        if (!Numbers(value, ',', entry.pivot.data(), 2) || entry.pivot[0] < -1 || entry.pivot[0] > 2 ||
            entry.pivot[1] < -1 || entry.pivot[1] > 2)
            return Fail("pivot expects x,y (0,0 bottom-left; 0.5,0.5 centre)");
    } else if (key == "ppu") {
        float ppu = 0;
        if (!Numbers(value, ',', &ppu, 1) || ppu <= 0 || ppu > 10000)
            return Fail("ppu expects a positive number of pixels per unit");
        entry.pixelsPerUnit = ppu;
    } else {
        return Fail("unknown option \"" + std::string(key) + "\" (expected size, border, pivot or ppu)");
    }
    return true;
}

}  // namespace

std::string ManifestError::Text() const {
    // Gives "ui.atlas.txt:12: message", or "ui.atlas.txt: message" when the line is 0.
    std::string text = file;
    if (line > 0) text += ":" + std::to_string(line);
    return text + ": " + message;
}

std::optional<ArtManifest> ParseManifest(std::string_view text, std::string_view file, ManifestError* error) {
    return Parser(file, error).Run(text);
}

}  // namespace art
