// Localization: every player-facing text by key. This stand-in returns the key and keeps the language code.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace OstrilonGame {

/// Bound to the scene "game"; Instance() is null outside it. The full localisation (language files, fonts,
/// shaping) replaces this in place. Main thread only.
class Localization : public engine::Component {
public:
    static constexpr const char* TAG = "[Localization]";
    static Localization* Instance() { return instance; }
    /// The current language code, "EN" while no localisation exists.
    static std::string CurrentLanguageCode();

    /// Reads the chosen language (preference "language", default "EN").
    void Initialize();
    bool IsInitialized() const { return initialized; }
    /// The text of a key; an unknown key (every key, for now) gives the key itself.
    std::string GetTextWithID(std::string_view id) const { return std::string(id); }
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
