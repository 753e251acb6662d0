// Greedy line breaking over a shaped paragraph's per-character advances.
#include "engine/text/internal/line_breaker.h"

namespace engine {

namespace {
// The no-break space U+00A0 is not included, so it neither allows a break nor is trimmed from a
// line's end.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// These ranges also take in CJK punctuation such as U+3002, which is why a line may break after
// such a mark.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

/// Closing marks that must not start a line.
bool IsClosingPunctuation(char32_t c) {
    switch (c) {
        case 0x3001:
        case 0x3002:
        case 0x300D:
        case 0x300F:
        case 0xFF01:
        case 0xFF09:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF1F:
        // The ASCII marks matter after a CJK character, where a break would otherwise be allowed.
        case U'.':
        case U',':
        case U'!':
        case U'?':
        case U')':
            return true;
        default:
            return false;
    }
}

/// True when a line may start at `i` (0 < i < size).
bool MayBreakBefore(const std::u32string& text, size_t i) {
    char32_t before = text[i - 1], at = text[i];
    // Refusing a break before a space keeps a run of spaces together at the end of the line. In
    // "ab cd" the one break is before 'c', at index 3.
    if (IsSpace(at) || IsClosingPunctuation(at)) return false;
    return IsSpace(before) || IsCjk(before) || IsCjk(at);
}

// A range of nothing but spaces gets contentEnd equal to start and a width of 0.
LineRange Finish(const ShapedParagraph& p, size_t start, size_t end) {
    LineRange line{start, end, end, 0};
    while (line.contentEnd > start && IsSpace(p.text[line.contentEnd - 1]))
        --line.contentEnd;
    for (size_t i = start; i < line.contentEnd; ++i)
        line.width += p.advances[i];
    return line;
}
}  // namespace

std::vector<LineRange> BreakLines(const ShapedParagraph& p, float maxWidth) {
    const std::u32string& text = p.text;
    std::vector<LineRange> lines;
    if (maxWidth <= 0 || text.empty()) {
        lines.push_back(Finish(p, 0, text.size()));
        return lines;
    }
    // While lastBreak equals start, the current line has no break opportunity yet.
    size_t start = 0, lastBreak = 0;
    float width = 0;    // of [start, i) without trailing white space
    float pending = 0;  // width of white space not yet counted
    for (size_t i = 0; i < text.size(); ++i) {
        if (i > start && MayBreakBefore(text, i)) lastBreak = i;
        if (IsSpace(text[i])) {
            // A space cannot overflow the line by itself; its width counts once something visible
            // follows it.
            pending += p.advances[i];
            continue;
        }
        float next = width + pending + p.advances[i];
        // With advances of 10 and a maxWidth of 30, "ab cd" reaches 'c' at 20 + 10 + 10 = 40, so
        // [0, 3) is finished with width 20 and 'c' starts the next line at 10. The i > start test
        // leaves a single character that is too wide on its own line. The loop repeats because the
        // carried-over part can still be too wide; start moves forward in each round, so it ends.
        while (next > maxWidth && i > start && p.clusterStart[i]) {
            // Without a break opportunity the word is cut just before the current cluster.
            size_t end = lastBreak > start ? lastBreak : i;
            lines.push_back(Finish(p, start, end));
            start = end;
            lastBreak = start;
            // Re-measure the carried-over part of the line from its start.
            width = 0;
            pending = 0;
            for (size_t k = start; k < i; ++k) {
                if (IsSpace(text[k])) {
                    pending += p.advances[k];
                } else {
                    width += pending + p.advances[k];
                    pending = 0;
                }
            }
            next = width + pending + p.advances[i];
        }
        width = next;
        pending = 0;
    }
    // The last character has not been put on a line yet, so this final range is not empty. It also
    // takes the paragraph's trailing spaces.
    lines.push_back(Finish(p, start, text.size()));
    return lines;
}

}  // namespace engine
