// Sound recipes: the readable text the synthesiser turns into a clip (one [sound], one or more [voice]s).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sfx {

enum class Wave { SQUARE, SAW, SINE, TRIANGLE, NOISE };

/// One note of a voice's pattern: when it starts, how long it holds and at what pitch, in steps.
struct Note {
    int step = 0;
    int length = 1;
    float frequency = 0;
};

/// One oscillator with its envelope, pitch movement and filters. Times in seconds, frequencies in Hz.
struct Voice {
    Wave wave = Wave::SQUARE;
    float start = 0;
    float volume = 0.5f;
    float frequency = 440;
    /// Where the pitch glides to (exponentially) over `slideTime`; 0 = no glide.
    float slideTo = 0;
    /// 0 = over the whole note (attack + sustain + decay).
    float slideTime = 0;
    float attack = 0.005f;
    float sustain = 0.1f;
    /// Extra level at the start of the sustain that falls away through it (0..1).
    float punch = 0;
    float decay = 0.1f;
    /// Square wave duty (0.05..0.95) and its change per second.
    float duty = 0.5f;
    float dutySweep = 0;
    /// Depth as a fraction of the frequency, and rate.
    float vibratoDepth = 0;
    float vibratoRate = 6;
    /// Frequency multiplier applied `arpeggioTime` after each note starts; 0 = none.
    float arpeggio = 0;
    float arpeggioTime = 0.05f;
    /// Low-pass cutoff (0 = off), where it moves to over the note, and resonance (0..0.95).
    float lowpass = 0;
    float lowpassTo = 0;
    float resonance = 0;
    /// High-pass cutoff (0 = off) and where it moves to.
    float highpass = 0;
    float highpassTo = 0;
    /// Restarts the pitch movement and arpeggio every `repeat` seconds; 0 = never.
    float repeat = 0;
    /// A pattern of notes (each starting the envelope), `step` seconds apart. Empty: one tone at
    /// `frequency`.
    std::vector<Note> notes;
    float step = 0.125f;
    int patternSteps = 0;
};

struct Recipe {
    /// Total length in seconds; 0 = until the last voice has died away (or the pattern's end when looping).
    float length = 0;
    /// The mix is scaled so that its loudest sample reaches this level (0..1].
    float peak = 0.8f;
    /// A looping clip wraps what rings past its end round to its start, so the loop has no seam.
    bool loop = false;
    unsigned seed = 1;
    std::vector<Voice> voices;
};

struct RecipeError {
    std::string file;
    int line = 0;
    std::string message;
    /// "file:line: message" (without the line when it is 0).
    std::string Text() const;
};

/// Parses recipe text. `file` only names the source in errors. On failure returns nullopt with `error` set.
std::optional<Recipe> ParseRecipe(std::string_view text, std::string_view file, RecipeError* error);

/// A note name ("C4", "F#5", "Bb3") as a frequency in Hz (A4 = 440); nullopt for anything else.
std::optional<float> NoteFrequency(std::string_view name);

}  // namespace sfx
