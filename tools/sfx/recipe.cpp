// Reading sound recipes: "[section]" headers, "key = value" lines and "#" comments, validated as read.
#include "tools/sfx/recipe.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

namespace sfx {

namespace {

// Turns recipe text into a Recipe, or stops at the first mistake and reports it. ParseRecipe makes
// a Parser per call; Run cuts the text into lines, and Line either opens a section or passes a key
// and its value to SoundKey or VoiceKey, which store checked values straight in the recipe being
// built. Finish runs once after the last line for the rules that span several keys, because keys
// within a section may come in any order. NoteFrequency needs no parser state.
constexpr float MAX_SECONDS = 60;
// The error text in FrequencyValue spells this limit out as 20000, and Finish spells MAX_SECONDS
// out as 60; change them together.
constexpr float MAX_FREQUENCY = 20000;

// Strips "\r" as well, so files with Windows line endings parse the same. The result is a view
// into the caller's text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// A comment runs from a "#" at the start of the line or after a space; the "#" of a sharp (F#4) is not one.
size_t CommentStart(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return i;
    }
    // With no comment this is the line's full length, so the caller's substr keeps everything.
    return line.size();
}

std::optional<float> Number(std::string_view s) {
    float value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be used up, so "12abc" fails, and so does an empty string. from_chars
    // accepts "inf" and "nan", which the last test turns away before they reach a range check.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A frequency written in Hz or as a note name.
std::optional<float> Frequency(std::string_view s) {
    // The order is harmless: a note name starts with a letter from A to G, which no number
    // accepted here does.
    if (auto hz = Number(s)) return hz;
    return NoteFrequency(s);
}

std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t')
            ++i;
        // A run of blanks at the end leaves start at the end of the text; without this test it
        // would add an empty word.
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

// Holds the state of a single parse: the current line for error messages, the open section and the
// recipe so far. It keeps the file name as a view, so that text must outlive the parser.
class Parser {
public:
    Parser(std::string_view fileName, RecipeError* errorOut) : file(fileName), error(errorOut) {}

    std::optional<Recipe> Run(std::string_view text);

private:
    // Returns false so that a check can report and leave in one statement, "return Fail(...)". A
    // null error pointer just drops the message.
    bool Fail(std::string message) {
        if (error) *error = RecipeError{std::string(file), line, std::move(message)};
        return false;
    }
    bool Line(std::string_view content);
    bool SoundKey(std::string_view key, std::string_view value);
    bool VoiceKey(Voice& voice, std::string_view key, std::string_view value);
    bool Ranged(std::string_view key, std::string_view value, float low, float high, float& out);
    bool FrequencyValue(std::string_view key, std::string_view value, bool zeroAllowed, float& out);
    bool Notes(Voice& voice, std::string_view value);
    bool Finish();

    std::string_view file;
    RecipeError* error;
    // Counts from 1 while lines are read; 0 marks an error that belongs to no single line.
    int line = 0;
    enum class Section { NONE, SOUND, VOICE } section = Section::NONE;
    bool sawSound = false;
    Recipe recipe;
};

std::optional<Recipe> Parser::Run(std::string_view text) {
    while (!text.empty()) {
        ++line;
        size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        // A last line without a newline leaves nothing to read, which ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // The comment goes before the trimming, so "frequency = F#4  # lead" comes down to
        // "frequency = F#4" with no blanks left behind it.
        raw = raw.substr(0, CommentStart(raw));
        std::string_view content = Trim(raw);
        if (!content.empty() && !Line(content)) return std::nullopt;
    }
    // What Finish reports concerns a whole voice or the whole recipe, so its messages carry no
    // line number.
    line = 0;
    if (!Finish()) return std::nullopt;
    return std::move(recipe);
}

bool Parser::Line(std::string_view content) {
    if (content.front() == '[') {
        if (content == "[sound]") {
            if (sawSound) return Fail("a second [sound] section");
            // Together with the test above this allows [sound] to be left out, but not to come
            // late or twice.
            if (!recipe.voices.empty()) return Fail("[sound] must come before the first [voice]");
            sawSound = true;
            section = Section::SOUND;
        } else if (content == "[voice]") {
            if (recipe.voices.size() >= 64) return Fail("more than 64 voices");
            recipe.voices.emplace_back();
            section = Section::VOICE;
        } else {
            return Fail("unknown section " + std::string(content) + " (expected [sound] or [voice])");
        }
        return true;
    }
    // Splits at the first "=", so any further one becomes part of the value.
    size_t equals = content.find('=');
    if (equals == std::string_view::npos) return Fail("expected \"key = value\"");
    std::string_view key = Trim(content.substr(0, equals));
    std::string_view value = Trim(content.substr(equals + 1));
    if (key.empty()) return Fail("a value without a key");
    if (value.empty()) return Fail("\"" + std::string(key) + "\" has no value");
    switch (section) {
        case Section::NONE:
            return Fail("\"" + std::string(key) + "\" before any [sound] or [voice] section");
        case Section::SOUND:
            return SoundKey(key, value);
        case Section::VOICE:
            // Keys go to the voice opened last. It is looked up anew for each line because adding
            // a voice can move the others in memory.
            return VoiceKey(recipe.voices.back(), key, value);
    }
    return false;
}

// Both bounds are allowed values. On failure out keeps what it had.
bool Parser::Ranged(std::string_view key, std::string_view value, float low, float high, float& out) {
    auto number = Number(value);
    if (!number || *number < low || *number > high) {
        char range[64];
        std::snprintf(range, sizeof range, "%g to %g", low, high);
        return Fail("\"" + std::string(key) + "\" expects a number from " + range + ", not \"" +
                    std::string(value) + "\"");
    }
    out = *number;
    return true;
}

bool Parser::FrequencyValue(std::string_view key, std::string_view value, bool zeroAllowed, float& out) {
    auto hz = Frequency(value);
    // Zero passes only for keys where it means off or no movement. Everything else must lie in 1
    // to 20000, so 0.5 and -3 are refused even where 0 is fine.
    if (!hz || (*hz == 0 && !zeroAllowed) || (*hz != 0 && (*hz < 1 || *hz > MAX_FREQUENCY))) {
        return Fail("\"" + std::string(key) +
                    "\" expects a frequency in Hz (1 to 20000) or a note name such as "
                    "A4, not \"" +
                    std::string(value) + "\"");
    }
    out = *hz;
    return true;
}

bool Parser::SoundKey(std::string_view key, std::string_view value) {
    // A length of 0 is accepted and means that the synthesiser works the length out.
    if (key == "length") return Ranged(key, value, 0, MAX_SECONDS, recipe.length);
    if (key == "peak") return Ranged(key, value, 0.01f, 1, recipe.peak);
    if (key == "loop") {
        if (value != "true" && value != "false") return Fail("\"loop\" expects true or false");
        recipe.loop = value == "true";
        return true;
    }
    if (key == "seed") {
        unsigned seed = 0;
        // Parsing into an unsigned value refuses a minus sign, and a number too large for it also
        // ends in the error below.
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
        if (ec != std::errc() || end != value.data() + value.size())
            return Fail("\"seed\" expects a whole number");
        recipe.seed = seed;
        return true;
    }
    return Fail("unknown key \"" + std::string(key) + "\" in [sound] (expected length, peak, loop or seed)");
}

bool Parser::VoiceKey(Voice& v, std::string_view key, std::string_view value) {
    if (key == "wave") {
        static const std::map<std::string_view, Wave> waves = {{"square", Wave::SQUARE},
                                                               {"saw", Wave::SAW},
                                                               {"sine", Wave::SINE},
                                                               {"triangle", Wave::TRIANGLE},
                                                               {"noise", Wave::NOISE}};
        auto it = waves.find(value);
        if (it == waves.end())
            return Fail("\"wave\" expects square, saw, sine, triangle or noise, not \"" + std::string(value) +
                        "\"");
        v.wave = it->second;
        return true;
    }
    if (key == "frequency") return FrequencyValue(key, value, false, v.frequency);
    if (key == "slide_to") return FrequencyValue(key, value, true, v.slideTo);
    if (key == "lowpass") return FrequencyValue(key, value, true, v.lowpass);
    if (key == "lowpass_to") return FrequencyValue(key, value, true, v.lowpassTo);
    if (key == "highpass") return FrequencyValue(key, value, true, v.highpass);
    if (key == "highpass_to") return FrequencyValue(key, value, true, v.highpassTo);
    // May come before "frequency" in the section, which is why Notes leaves "x" steps open for
    // Finish to fill in.
    if (key == "notes") return Notes(v, value);
    // Plain numbers with their ranges.
    struct Field {
        // A pointer to member lets one table serve all these keys: the entry names the field and
        // its limits, and Ranged writes into that field of the current voice. A new numeric key
        // needs only a new row.
        float Voice::*member;
        float low, high;
    };
    static const std::map<std::string_view, Field> fields = {
        {"start", {&Voice::start, 0, MAX_SECONDS}},
        {"volume", {&Voice::volume, 0, 1}},
        {"slide_time", {&Voice::slideTime, 0, MAX_SECONDS}},
        {"attack", {&Voice::attack, 0, MAX_SECONDS}},
        {"sustain", {&Voice::sustain, 0, MAX_SECONDS}},
        {"punch", {&Voice::punch, 0, 1}},
        {"decay", {&Voice::decay, 0, MAX_SECONDS}},
        {"duty", {&Voice::duty, 0.05f, 0.95f}},
        {"duty_sweep", {&Voice::dutySweep, -10, 10}},
        {"vibrato_depth", {&Voice::vibratoDepth, 0, 1}},
        {"vibrato_rate", {&Voice::vibratoRate, 0, 100}},
        {"arpeggio", {&Voice::arpeggio, 0, 16}},
        {"arpeggio_time", {&Voice::arpeggioTime, 0, MAX_SECONDS}},
        {"resonance", {&Voice::resonance, 0, 0.95f}},
        {"repeat", {&Voice::repeat, 0, MAX_SECONDS}},
        {"step", {&Voice::step, 0.01f, 10}},
    };
    auto it = fields.find(key);
    if (it == fields.end()) return Fail("unknown key \"" + std::string(key) + "\" in [voice]");
    return Ranged(key, value, it->second.low, it->second.high, v.*(it->second.member));
}

// "C4 E4 G4 - . x": a note name starts a note, "-" holds the one before, "." rests, "x" plays the voice's
// own frequency and "|" marks a bar (ignored).
bool Parser::Notes(Voice& v, std::string_view value) {
    // A repeated "notes" key replaces the earlier pattern, as a repeated key does elsewhere.
    v.notes.clear();
    // Position in the pattern, counting notes, holds and rests. "C4 - . x" gives a note at step 0
    // with length 2, a note at step 3 with length 1, and 4 steps in all.
    int step = 0;
    for (std::string_view word : Words(value)) {
        if (word == "|") continue;
        if (step >= 4096) return Fail("a pattern of more than 4096 steps");
        if (word == ".") {
            ++step;
            continue;
        }
        if (word == "-") {
            // The last note must reach exactly to this step. In "C4 . -" it ends at 1 while step
            // is 2, so the hold is refused.
            if (v.notes.empty() || v.notes.back().step + v.notes.back().length != step)
                return Fail("\"-\" holds a note, but no note sounds before it");
            ++v.notes.back().length;
            ++step;
            continue;
        }
        float frequency = 0;
        if (word == "x") {
            frequency = -1;  // the voice's own frequency, known once the section ends
        } else if (auto hz = NoteFrequency(word)) {
            frequency = *hz;
        } else {
            return Fail("\"" + std::string(word) +
                        "\" in notes is not a note (such as C4 or F#5), x, . or -");
        }
        v.notes.push_back({step, 1, frequency});
        ++step;
    }
    if (step == 0) return Fail("\"notes\" is empty");
    // Rests at the end count too, so they lengthen a looping pattern.
    v.patternSteps = step;
    return true;
}

bool Parser::Finish() {
    if (recipe.voices.empty()) return Fail("no [voice] section: the recipe makes no sound");
    for (size_t i = 0; i < recipe.voices.size(); ++i) {
        Voice& v = recipe.voices[i];
        for (Note& note : v.notes) {
            // Negative only for "x" steps, since NoteFrequency gives positive values.
            if (note.frequency < 0) note.frequency = v.frequency;
        }
        const float noteTime = v.notes.empty() ? 0 : v.patternSteps * v.step;
        // Taken from the end of the full pattern, so it is never earlier than the last note's real
        // end and may refuse a voice that closes with long rests.
        const float end = v.start + noteTime + v.attack + v.sustain + v.decay;
        if (end > MAX_SECONDS) return Fail("voice " + std::to_string(i + 1) + " lasts past 60 seconds");
        // Rendering divides by this sum, so it must be above zero.
        if (v.attack + v.sustain + v.decay <= 0)
            return Fail("voice " + std::to_string(i + 1) +
                        " has no length (attack, sustain and decay are 0)");
        // The key itself accepts 0; the voice as a whole does not.
        if (v.volume <= 0) return Fail("voice " + std::to_string(i + 1) + " has volume 0");
    }
    return true;
}

}  // namespace

std::string RecipeError::Text() const {
    std::string text = file;
    if (line > 0) text += ":" + std::to_string(line);
    return text + ": " + message;
}

std::optional<Recipe> ParseRecipe(std::string_view text, std::string_view file, RecipeError* error) {
    return Parser(file, error).Run(text);
}

std::optional<float> NoteFrequency(std::string_view name) {
    if (name.size() < 2 || name.size() > 4) return std::nullopt;
    // A and B stand at 9 and 11 because octave numbers change at C, not at A.
    static constexpr int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    // A sharp or flat may push this out of 0..11, and the sum below carries it over: Cb4 becomes
    // 59, the same as B3.
    int semitone = SEMITONES[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // A name such as "F#" ends before its octave.
    if (i >= name.size()) return std::nullopt;
    int octave = 0;
    auto [end, ec] = std::from_chars(name.data() + i, name.data() + name.size(), octave);
    if (ec != std::errc() || end != name.data() + name.size() || octave < 0 || octave > 9)
        return std::nullopt;
    // MIDI numbering, with A4 at (4 + 1) * 12 + 9 = 69, which gives 440 Hz. C4 is 60, nine
    // semitones lower, about 261.6 Hz. The highest name, B#9, is 132 or about 16744 Hz, so pattern
    // notes stay below MAX_FREQUENCY without a check.
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

}  // namespace sfx
