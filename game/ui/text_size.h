// The player's text size: three steps kept in the preferences and applied to every label.
#pragma once

namespace OstrilonGame {

/// NORMAL is the authored size; LARGE and LARGEST scale every widget label (labels that would then leave
/// their rectangles shrink back until they fit). Kept under the preferences key KEY. Main thread only.
class TextSize {
public:
    enum class Step { NORMAL, LARGE, LARGEST };
    static constexpr const char* KEY = "TextSize";
    static constexpr float LARGE_SCALE = 1.2f;
    static constexpr float LARGEST_SCALE = 1.4f;

    /// Reads the kept step (NORMAL when none, or when the kept value is out of range) and applies it.
    static Step Load();
    /// Applies `step` and keeps it.
    static void Set(Step step);
    /// The step after the current one, wrapping from LARGEST to NORMAL (the settings button cycles).
    static Step Next(Step step);
    static Step Current();
    /// "NORMAL", "LARGE", "LARGEST".
    static const char* Name(Step step);
    /// The language file's key for the step's name ("UI_TEXT_SIZE_NORMAL", ...).
    static const char* LabelKey(Step step);
    static float Scale(Step step);
};

}  // namespace OstrilonGame
