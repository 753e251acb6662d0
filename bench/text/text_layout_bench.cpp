// Cost of laying out text with glyphs already in the atlas (what a label pays per frame), and of
// Bidi::ToVisual.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/log.h"
#include "engine/text/bidi.h"
#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"

namespace {

const std::string LATIN_LABEL = "Level 42: Tap the door";
// The digits run left to right inside right-to-left letters, so this label makes the bidi step
// handle mixed directions.
const std::string ARABIC_LABEL =
    "\u0627\u0644\u0645\u0633\u062A\u0648\u0649 42: \u0627\u0636\u063A\u0637 \u0627\u0644\u0628\u0627\u0628";

// Twelve copies of a 63-character sentence, 756 bytes in all.
std::string Paragraph() {
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += "The quick brown fox jumps over the lazy dog and keeps running. ";
    return text;
}

// Shared body of the fixed-text layout benchmarks. Without a default font the benchmark is
// reported as skipped and the timing loop is not entered.
void Run(benchmark::State& state, const std::string& text, float maxWidth) {
    engine::Log::SetStderrEnabled(false);
    engine::Font* font = engine::FontLibrary::Get();
    if (!font) {
        state.SkipWithError("no default font");
        return;
    }
    engine::TextSettings settings;
    settings.maxWidth = maxWidth;
    engine::LayoutText(*font, text, settings);  // rasterise once, as the first frame of a label does
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::LayoutText(*font, text, settings).glyphs.data());
    // Counts bytes, not characters: 1,000 iterations of the 22-byte Latin label report 22,000.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

/// A score label whose number changes every time: shaped and wrapped on every call.
void BM_LayoutChangingLabel(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Font* font = engine::FontLibrary::Get();
    if (!font) {
        state.SkipWithError("no default font");
        return;
    }
    engine::TextSettings settings;
    // Lays out all ten digits before timing starts, because the counter will bring up each of them
    // sooner or later and rasterising one inside the loop would distort the result.
    engine::LayoutText(*font, LATIN_LABEL + "0123456789", settings);
    int64_t n = 0;
    // The number grows before use, so the texts end in 1, 2, 3 and so on, and no two iterations of
    // a run share one. Building the string is part of the measured time.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            engine::LayoutText(*font, LATIN_LABEL + std::to_string(++n), settings).glyphs.data());
}

void BM_LayoutLatinLabel(benchmark::State& state) {
    Run(state, LATIN_LABEL, 0);
}
void BM_LayoutArabicLabel(benchmark::State& state) {
    Run(state, ARABIC_LABEL, 0);
}
void BM_LayoutWrappedParagraph(benchmark::State& state) {
    Run(state, Paragraph(), 600);
}
// Needs no font, so unlike the layout benchmarks it has no skip path.
void BM_BidiToVisual(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::Bidi::ToVisual(ARABIC_LABEL));
}

BENCHMARK(BM_LayoutChangingLabel);
BENCHMARK(BM_LayoutLatinLabel);
BENCHMARK(BM_LayoutArabicLabel);
BENCHMARK(BM_LayoutWrappedParagraph);
BENCHMARK(BM_BidiToVisual);

}  // namespace

BENCHMARK_MAIN();
