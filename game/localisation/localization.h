// Localization: every player-facing text by key, read from the language file "Localizations/{code}.txt".
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace OstrilonGame {

/// Bound to the scene "game"; Instance() is null outside it. The text table is static, so lookups work
/// from anywhere once a language was loaded (fonts and shaping come with the full localisation). Main
/// thread only.
class Localization : public engine::Component {
public:
    static constexpr const char* TAG = "[Localization]";
    static Localization* Instance() { return instance; }
    /// The current language code, "EN" while no localisation exists.
    static std::string CurrentLanguageCode();

    /// Reads the chosen language (preference "language", default "EN") and loads its file; a language
    /// without a file falls back to "EN".
    void Initialize();
    bool IsInitialized() const { return initialized; }
    /// The text of a key; an unknown key gives the key itself.
    static std::string GetTextWithID(std::string_view id);
    /// Replaces the table with the entries of a language file's text, by the file rules: "key|text" per
    /// line, "\\n" in a text is a line break, the first entry of a key wins, lines without '|' are logged
    /// and skipped. A text without any line keeps the table; false then.
    static bool LoadLanguageText(std::string_view text);
    /// Loads "Localizations/{code}.txt"; false (a warning, the table kept) when it is missing or empty.
    static bool LoadLanguageFile(std::string_view code);
    /// Switches the language, stores it and tells the event hub.
    void SetLanguage(std::string_view code);
    const std::string& LanguageCode() const { return languageCode; }

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    static inline Localization* instance = nullptr;
    std::string languageCode = "EN";
    bool initialized = false;
};

}  // namespace OstrilonGame
