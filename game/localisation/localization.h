// Localization: the languages the game ships, the chosen one, its key → text table and its fonts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace OstrilonGame {

/// The size classes of text labels; each language gives its own pixel sizes.
enum class FONT_SIZE {
    SUPER_LARGE = 0,
    VERY_LARGE = 1,
    LARGE = 2,
    MEDIUM_LARGE = 3,
    MEDIUM = 4,
    MEDIUM_SMALL = 5,
    SMALL = 6,
    VERY_SMALL = 7
};

/// One supported language, an entry of the language data asset.
///
/// Fonts are engine font names (engine::FontLibrary). `RegularFont` draws plain labels and
/// `OutlineMaterial` names the heavy font of outlined (bold) labels; this renderer has no separate
/// materials, so `RegularMaterial` is the regular font again. Languages whose fonts come from a font
/// bundle get these names when the bundle is loaded and lose them when it is unloaded; the others keep
/// what the asset gives.
struct LanguageInfo {
    std::string Name;
    /// The language's own name for itself, shown on its button in the languages view.
    std::string displayName;
    std::string bundlePath;
    std::string fontPath;
    std::string outlineMaterialPath;
    std::string RegularFont;
    std::string RegularMaterial;
    std::string OutlineMaterial;
    int SuperLargeFontSize = 105;
    int VeryLargeFontSize = 85;
    int LargeFontSize = 70;
    int LargeMediumFontSize = 60;
    int MediumFontSize = 50;
    int MediumSmallFontSize = 45;
    int SmallFontSize = 40;
    int VerySmallFontSize = 35;
    /// A factor on the line spacing of multi-line scene labels, for scripts whose font has tall lines
    /// (Arabic), so that a two-line question keeps to its card.
    float lineSpacing = 1.0f;
    std::string languageSprite;

    int GetSize(FONT_SIZE size) const;
};

/// The language data asset: the supported languages in display order.
struct LanguageData {
    std::vector<LanguageInfo> infos;

    /// Reads {"infos": [{"Name": "EN", ...}, ...]}; nullopt with `error` set for malformed JSON, an entry
    /// without a Name, or a repeated Name.
    static std::optional<LanguageData> FromJson(std::string_view json, std::string* error);
    const LanguageInfo* Find(std::string_view code) const;
};

/// Bound to the scene "game"; Instance() is null outside it. The text table is static, so lookups work
/// from anywhere once a language was loaded. Labels keep logical strings: the text engine joins and orders
/// right-to-left scripts when it lays them out. Main thread only.
class Localization : public engine::Component {
public:
    static constexpr const char* TAG = "[Localization]";
    static constexpr const char* SAVE_LANG = "language";
    static constexpr const char* DEFAULT_LANGUAGE = "EN";
    static constexpr const char* LANGUAGE_DATA_PATH = "Localizations/LanguageData.json";

    template <typename B>
    static void Reflect(B& b) {
        b.Field("languageDataPath", &Localization::languageDataPath);
    }

    static Localization* Instance() { return instance; }
    /// The current language code, "EN" while no localisation exists.
    static std::string CurrentLanguageCode();
    /// A code for this run that wins over the saved choice (the --language option); "" for none.
    static void SetLanguageOverride(std::string code);

    /// Start-up: the --language override, else the saved "language", else the system language; loaded
    /// at once.
    void Initialize();
    bool IsInitialized() const { return !curLanguage.empty(); }

    /// The text of a key; an unknown key gives the key itself.
    static std::string GetTextWithID(std::string_view id);
    /// Replaces the table with the entries of a language file's text, by the file rules: "key|text" per
    /// line, "\\n" in a text is a line break, the first entry of a key wins, lines without '|' are logged
    /// and skipped. A text without any line keeps the table; false then.
    static bool LoadLanguageText(std::string_view text);
    /// Problems of a language file's text, one message per malformed line ("line N: ..."), for checks.
    static std::vector<std::string> CheckLanguageText(std::string_view text);
    /// The keys of a language file's text in file order, first entries only.
    static std::vector<std::string> KeysOf(std::string_view text);
    /// Loads "Localizations/{code}.txt"; false (a warning, the table kept) when it is missing or empty.
    static bool LoadLanguageFile(std::string_view code);

    /// Loads `language` (an unknown one falls back to "EN", logged): its fonts, then its texts; stores
    /// it. Nothing happens, apart from the callback, when it is already current and `forceLoad` is false.
    /// `callbackDone` runs at the end of the frame.
    void LoadLanguage(std::string_view language, bool forceLoad, std::function<void()> callbackDone);
    /// Loads the language and raises the language-changed event at once, so every subscribed label
    /// follows before the frame is drawn.
    void SetLanguage(std::string_view code);
    /// The device language as a language code.
    static std::string GetSystemLanguage();
    /// The code for a POSIX locale or a language name ("it_IT.UTF-8", "zh_TW", "Chinese Traditional"):
    /// the mapped languages, "EN" for every other.
    static std::string CodeForSystemLanguage(std::string_view locale);

    const std::string& CurrentLanguage() const { return curLanguage; }
    const LanguageInfo* CurrentLanguageInfo() const { return curLanguageInfo; }
    const LanguageData& Languages() const { return languageData; }
    /// The bundle path of the loaded font bundle, "" when none is loaded.
    const std::string& LoadedFontBundle() const { return fontBundle; }
    /// True for the languages whose fonts come from a font bundle.
    static bool UsesFontBundle(std::string_view code);
    /// True for the languages written right to left (Arabic, and Persian, Hebrew and Urdu should they
    /// be added): layouts that place words side by side mirror for them.
    static bool IsRightToLeftLanguage(std::string_view code);
    /// False for the languages written without spaces between words (Chinese, Japanese).
    static bool SeparatesWordsWithSpaces(std::string_view code);
    /// Replaces the language list (tests, or a build with other languages).
    void SetLanguageData(LanguageData data);

    void Awake() override;
    void OnDestroy() override;

private:
    void CleanCurrentLanguage();
    bool LoadingFontInfo(LanguageInfo& info);
    void ReadLanguageData();

    static inline Localization* instance = nullptr;
    std::string languageDataPath = LANGUAGE_DATA_PATH;
    LanguageData languageData;
    std::string curLanguage;
    LanguageInfo* curLanguageInfo = nullptr;
    std::string fontBundle;
    std::vector<std::string> bundleFonts;  // engine font names registered from the bundle
};

}  // namespace OstrilonGame
