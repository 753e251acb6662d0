// The synthesiser: renders a recipe's voices into mono samples, and writes them as 16-bit PCM WAV.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/sfx/recipe.h"

namespace sfx {

constexpr int SAMPLE_RATE = 44100;

/// Samples from -1 to 1 at SAMPLE_RATE, scaled so the loudest reaches the recipe's peak. Deterministic for
/// a recipe (its seed drives the noise). nullopt with `error` set when the result would be silent.
std::optional<std::vector<float>> Render(const Recipe& recipe, std::string* error);

/// The loudest absolute sample and the root mean square of the samples.
struct Levels {
    float peak = 0;
    float rms = 0;
};
Levels Measure(const std::vector<float>& samples);

/// A RIFF/WAVE file of 16-bit mono PCM at `rate`.
std::string EncodeWav(const std::vector<float>& samples, int rate = SAMPLE_RATE);
/// Writes the WAV through a temporary file and a rename; false with `error` set on failure.
bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, std::string* error);

}  // namespace sfx
