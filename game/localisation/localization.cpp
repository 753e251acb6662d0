// Localization: the language data asset, the language files, the start-up choice and the font bundles.
#include "game/localisation/localization.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <set>

#include "engine/core/json_numbers.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scheduler.h"
#include "engine/core/task.h"
#include "engine/platform/preferences.h"
#include "engine/text/font.h"
#include "engine/text/font_library.h"
#include "game/services/device_info.h"
#include "game/ui/event_listener.h"

namespace OstrilonGame {

namespace {
// Picks the language at start-up, fills one key-to-text table from its file and registers the
// fonts its labels use. The component first reads the language list; Initialize and SetLanguage
// then both go through LoadLanguage, which drops the old bundle fonts, selects and stores the new
// entry, registers its fonts and replaces the texts last. The table and the start-up override are
// static and outlive the component. The selected entry is a pointer into the component's own list,
// so the selection has to be dropped before that list is replaced.
std::map<std::string, std::string, std::less<>>& Contents() {
    static std::map<std::string, std::string, std::less<>> table;
    return table;
}

// An empty code means no override; Initialize then goes on to the saved choice.
std::string& Override() {
    static std::string code;
    return code;
}

// Only a backslash followed by n becomes a line break; other backslashes, also one at the very
// end, are copied as they stand.
std::string Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            // Steps over the n, which would otherwise follow the line break into the output.
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A lone carriage return counts as blank, so the empty lines of a file with CRLF endings are
// dropped too.
bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r\v\f") == std::string_view::npos;
}

/// The non-blank lines of a language file with their 1-based line numbers.
std::vector<std::pair<int, std::string_view>> Lines(std::string_view text) {
    // The views point into `text`, so the caller must keep that buffer alive while it uses them.
    std::vector<std::pair<int, std::string_view>> lines;
    int number = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        ++number;
        if (!IsBlank(line)) lines.emplace_back(number, line);
        // On a last line without a newline `end` is the text size, so this steps past it and the
        // loop ends; a final newline adds no extra line.
        start = end + 1;
    }
    return lines;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // UTF-8 bytes can be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

/// Runs `done` at the end of this frame (at once when no scheduler runs, as in tools).
void AtEndOfFrame(std::function<void()> done) {
    if (!done) return;
    engine::Scheduler* scheduler = engine::Scheduler::Current();
    if (!scheduler) {
        done();
        return;
    }
    // The callback is a parameter, not a capture: parameters are moved into the coroutine's frame,
    // while captures would die with this temporary lambda before the coroutine resumes.
    scheduler->Start([](std::function<void()> callback) -> engine::Task {
        co_await engine::EndOfFrame();
        callback();
    }(std::move(done)));
}
}  // namespace

// A value outside the enumeration gets the medium size. MEDIUM_LARGE is served by
// LargeMediumFontSize, despite the swapped words.
int LanguageInfo::GetSize(FONT_SIZE size) const {
    switch (size) {
        case FONT_SIZE::SUPER_LARGE:
            return SuperLargeFontSize;
        case FONT_SIZE::VERY_LARGE:
            return VeryLargeFontSize;
        case FONT_SIZE::LARGE:
            return LargeFontSize;
        case FONT_SIZE::MEDIUM_LARGE:
            return LargeMediumFontSize;
        case FONT_SIZE::MEDIUM_SMALL:
            return MediumSmallFontSize;
        case FONT_SIZE::SMALL:
            return SmallFontSize;
        case FONT_SIZE::VERY_SMALL:
            return VerySmallFontSize;
        case FONT_SIZE::MEDIUM:
        default:
            return MediumFontSize;
    }
}

// One bad entry rejects the whole list, while an optional field of the wrong type just keeps its
// default. `error` may be null.
std::optional<LanguageData> LanguageData::FromJson(std::string_view json, std::string* error) {
    auto fail = [error](std::string message) -> std::optional<LanguageData> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    // With exceptions turned off, malformed input comes back as a discarded value, tested on the
    // next line.
    nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return fail("not a JSON object");
    if (!root.contains("infos") || !root["infos"].is_array()) return fail("at /infos: expected an array");
    LanguageData data;
    std::set<std::string> names;
    for (size_t i = 0; i < root["infos"].size(); ++i) {
        const nlohmann::json& j = root["infos"][i];
        const std::string where = "at /infos/" + std::to_string(i);
        if (!j.is_object() || !j.contains("Name") || !j["Name"].is_string() ||
            j["Name"].get<std::string>().empty())
            return fail(where + ": expected an object with a Name");
        LanguageInfo info;
        auto text = [&](const char* key, std::string& out) {
            // The contains test has to come first, since operator[] on a const json object
            // requires the key to exist.
            if (j.contains(key) && j[key].is_string()) out = j[key].get<std::string>();
        };
        auto number = [&](const char* key, int& out) {
            if (j.contains(key)) engine::JsonNumber::ToInt(j[key], out);  // kept when not a 32-bit integer
        };
        text("Name", info.Name);
        text("displayName", info.displayName);
        text("bundlePath", info.bundlePath);
        text("fontPath", info.fontPath);
        text("outlineMaterialPath", info.outlineMaterialPath);
        text("RegularFont", info.RegularFont);
        text("RegularMaterial", info.RegularMaterial);
        text("OutlineMaterial", info.OutlineMaterial);
        text("languageSprite", info.languageSprite);
        number("SuperLargeFontSize", info.SuperLargeFontSize);
        number("VeryLargeFontSize", info.VeryLargeFontSize);
        number("LargeFontSize", info.LargeFontSize);
        number("LargeMediumFontSize", info.LargeMediumFontSize);
        number("MediumFontSize", info.MediumFontSize);
        number("MediumSmallFontSize", info.MediumSmallFontSize);
        number("SmallFontSize", info.SmallFontSize);
        number("VerySmallFontSize", info.VerySmallFontSize);
        if (j.contains("lineSpacing") && j["lineSpacing"].is_number()) {
            const double factor = j["lineSpacing"].get<double>();
            // Both bounds are exclusive: 0.85 is taken, while 0, 5 or a negative factor leaves
            // 1.0.
            if (factor > 0.2 && factor < 5)
                info.lineSpacing = static_cast<float>(factor);  // else the default
        }
        if (info.displayName.empty()) info.displayName = info.Name;
        // The set takes a copy of the name, so `info` can still be moved into the list below.
        // Unique names keep a lookup by code unambiguous.
        if (!names.insert(info.Name).second)
            return fail(where + ": the language " + info.Name + " is repeated");
        data.infos.push_back(std::move(info));
    }
    return data;
}

// The match is exact and case-sensitive, so "en" does not find "EN". The pointer goes into `infos`
// and is invalid once that vector is changed or replaced.
const LanguageInfo* LanguageData::Find(std::string_view code) const {
    for (const LanguageInfo& info : infos)
        if (info.Name == code) return &info;
    return nullptr;
}

// This only fills the list; no language is current until one is loaded, so IsInitialized still
// gives false afterwards.
void Localization::Awake() {
    instance = this;
    ReadLanguageData();
}

void Localization::OnDestroy() {
    CleanCurrentLanguage();
    // Cleared only when it still points here, so a component that woke later keeps its place.
    if (instance == this) instance = nullptr;
}

void Localization::ReadLanguageData() {
    auto text = engine::Resources::LoadText(languageDataPath);
    std::string error;
    // `error` stays empty when the asset is missing; the log message below tells the two cases
    // apart by `text`.
    std::optional<LanguageData> data = text ? LanguageData::FromJson(*text, &error) : std::nullopt;
    if (!data) {
        engine::Log::Error(
            TAG, languageDataPath + (text ? ": " + error : " not found") + "; only English is available");
        data = LanguageData{};
    }
    // Runs after a failed read and also for a valid asset without English, so LoadLanguage can
    // always fall back to this entry on a list read here.
    if (!data->Find(DEFAULT_LANGUAGE)) {
        LanguageInfo english;
        english.Name = DEFAULT_LANGUAGE;
        english.displayName = "English";
        english.RegularFont = english.RegularMaterial = "Default";
        english.OutlineMaterial = "Bold";
        data->infos.insert(data->infos.begin(), english);
    }
    languageData = std::move(*data);
}

void Localization::SetLanguageData(LanguageData data) {
    // Must precede the replacement, because it reads and writes the selected entry inside the old
    // list.
    CleanCurrentLanguage();
    curLanguageInfo = nullptr;
    // An empty code makes IsInitialized false again and keeps LoadLanguage from treating a
    // language of the old list as already current.
    curLanguage.clear();
    languageData = std::move(data);
}

// Returning the id makes a missing entry visible on screen. No instance is needed, and before the
// first load every id comes back unchanged.
std::string Localization::GetTextWithID(std::string_view id) {
    auto found = Contents().find(id);
    return found == Contents().end() ? std::string(id) : found->second;
}

bool Localization::LoadLanguageText(std::string_view text) {
    auto lines = Lines(text);
    // Tested before the table is cleared, so a blank text leaves the old entries in place. A text
    // with lines but no valid entry still empties the table and returns true.
    if (lines.empty()) return false;
    auto& table = Contents();
    table.clear();
    for (auto [number, line] : lines) {
        size_t bar = line.find('|');
        if (bar == std::string_view::npos) {
            engine::Log::Error(TAG, std::string(line) + " - the line has no '|' between key and text");
            continue;
        }
        std::string_view rest = line.substr(bar + 1);
        // A second bar ends the text: "play|Play|note" stores "Play". Without one, find gives npos
        // and the whole rest is taken; "play|" stores an empty text.
        std::string_view value = rest.substr(0, rest.find('|'));
        // emplace leaves an existing key alone, which is what makes the first entry win. Keys are
        // neither trimmed nor unescaped.
        table.emplace(std::string(line.substr(0, bar)), Unescape(value));
    }
    return true;
}

// The tests form one chain, so a line yields at most one message: a line without a bar that also
// ends in a carriage return is reported just for the bar. The table is not touched.
std::vector<std::string> Localization::CheckLanguageText(std::string_view text) {
    std::vector<std::string> problems;
    for (auto [number, line] : Lines(text)) {
        const std::string where = "line " + std::to_string(number) + ": ";
        size_t bar = line.find('|');
        if (bar == std::string_view::npos)
            problems.push_back(where + "no '|' between key and text");
        else if (bar == 0)
            problems.push_back(where + "empty key");
        else if (!line.empty() && line.back() == '\r')
            problems.push_back(where + "ends with a carriage return, which would be part of the text");
    }
    return problems;
}

std::vector<std::string> Localization::KeysOf(std::string_view text) {
    std::vector<std::string> keys;
    std::set<std::string, std::less<>> seen;
    for (auto [number, line] : Lines(text)) {
        size_t bar = line.find('|');
        if (bar == std::string_view::npos) continue;
        std::string key(line.substr(0, bar));
        // insert copies the key, so moving it afterwards is fine; a repeated key is dropped,
        // matching the loader's first-entry rule.
        if (seen.insert(key).second) keys.push_back(std::move(key));
    }
    return keys;
}

// `text` owns the characters that the parser's views refer to, so it has to live until
// LoadLanguageText returns. On failure lookups go on giving the texts loaded before.
bool Localization::LoadLanguageFile(std::string_view code) {
    auto text = engine::Resources::LoadText("Localizations/" + std::string(code) + ".txt");
    if (!text || !LoadLanguageText(*text)) {
        engine::Log::Warning(TAG, "Cannot find language " + std::string(code));
        return false;
    }
    engine::Log::Info(TAG, "Init language done");
    return true;
}

std::string Localization::CurrentLanguageCode() {
    return instance && !instance->curLanguage.empty() ? instance->curLanguage : DEFAULT_LANGUAGE;
}

// Only stored here; it takes effect at the next Initialize and does not switch a language already
// loaded.
void Localization::SetLanguageOverride(std::string code) {
    Override() = std::move(code);
}

// This list decides both whether LoadLanguage reads a bundle and whether CleanCurrentLanguage
// wipes the font names. A code added here needs a bundlePath and fontPath in its entry, or it ends
// up with the default fonts.
bool Localization::UsesFontBundle(std::string_view code) {
    return code == "JA" || code == "ZH" || code == "KO" || code == "RU" || code == "AR";
}

bool Localization::IsRightToLeftLanguage(std::string_view code) {
    return code == "AR" || code == "FA" || code == "HE" || code == "UR";
}

// Korean has a font bundle too but is not listed, since it puts spaces between words.
bool Localization::SeparatesWordsWithSpaces(std::string_view code) {
    return code != "ZH" && code != "JA";
}

std::string Localization::CodeForSystemLanguage(std::string_view locale) {
    // A POSIX locale: language[_territory][.codeset][@modifier]; a script or territory tells Chinese
    // variants apart, and every Chinese maps to the one Chinese file.
    std::string lower = Lower(locale);
    // "pt_BR.UTF-8" is cut to "pt" and gives "PT"; "Chinese Traditional" is cut at the space to
    // "chinese". A name written as one word, such as "ChineseSimplified", stays whole and needs
    // its own entry in the map.
    std::string language = lower.substr(0, lower.find_first_of("_-.@ "));
    static const std::map<std::string, std::string, std::less<>> CODES = {{"ar", "AR"},
                                                                          {"arabic", "AR"},
                                                                          {"zh", "ZH"},
                                                                          {"chinese", "ZH"},
                                                                          {"fr", "FR"},
                                                                          {"french", "FR"},
                                                                          {"de", "DE"},
                                                                          {"german", "DE"},
                                                                          {"ja", "JA"},
                                                                          {"japanese", "JA"},
                                                                          {"ko", "KO"},
                                                                          {"korean", "KO"},
                                                                          {"pt", "PT"},
                                                                          {"portuguese", "PT"},
                                                                          {"ru", "RU"},
                                                                          {"russian", "RU"},
                                                                          {"es", "ES"},
                                                                          {"spanish", "ES"},
                                                                          {"tr", "TR"},
                                                                          {"turkish", "TR"},
                                                                          {"vi", "VI"},
                                                                          {"vietnamese", "VI"},
                                                                          {"chinesesimplified", "ZH"},
                                                                          {"chinesetraditional", "ZH"}};
    auto found = CODES.find(language);
    // Also the way out for an empty locale, for "C" and for languages outside the map: "it_IT"
    // becomes "it" and gives "EN".
    return found == CODES.end() ? DEFAULT_LANGUAGE : found->second;
}

std::string Localization::GetSystemLanguage() {
    return CodeForSystemLanguage(Corvane::DeviceInfo::SystemLanguage());
}

void Localization::Initialize() {
    std::string language = Override();
    if (language.empty()) {
        auto& prefs = engine::Preferences::Default();
        // The device language counts only while nothing is saved. LoadLanguage stores its result,
        // so later starts no longer follow a change of the device setting.
        language = prefs.HasKey(SAVE_LANG) ? prefs.GetString(SAVE_LANG) : GetSystemLanguage();
    }
    LoadLanguage(language, true, nullptr);
}

void Localization::CleanCurrentLanguage() {
    // Other languages keep the font names from the asset, which nothing would set again if they
    // were wiped here.
    if (!curLanguageInfo || !UsesFontBundle(curLanguageInfo->Name)) return;
    // Labels still naming these fonts take the default font until they refresh.
    for (const std::string& name : bundleFonts)
        engine::FontLibrary::Remove(name);
    // Only names recorded here were removed from the library. After a failed bundle load the list
    // is empty, so the shared "Default" and "Bold" fonts stay registered.
    bundleFonts.clear();
    fontBundle.clear();
    curLanguageInfo->RegularFont.clear();
    curLanguageInfo->OutlineMaterial.clear();
    curLanguageInfo->RegularMaterial.clear();
}

// Expects the previous bundle to be cleaned already, because `bundleFonts` is overwritten. It
// returns false before changing `info` or any member, so the caller can put in default fonts.
bool Localization::LoadingFontInfo(LanguageInfo& info) {
    // A font bundle is a JSON asset naming its fonts in lower case, each a face as in Fonts/fonts.json:
    // {"fonts": {"notosanssc-regular": {"file": "NotoSansCJK-Regular.ttc", "index": 2}, ...}}.
    auto text = engine::Resources::LoadText(info.bundlePath);
    // A missing file gives a null value and malformed JSON a discarded one; neither is an object,
    // so the next test catches both.
    nlohmann::json bundle = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!bundle.is_object() || !bundle.contains("fonts") || !bundle["fonts"].is_object()) {
        engine::Log::Error(TAG, "font bundle " + info.bundlePath + " of " + info.Name + " cannot be read");
        return false;
    }
    const LanguageInfo* english = languageData.Find(DEFAULT_LANGUAGE);
    // Registers one face of the bundle and returns its engine name, or "" when the entry, its file
    // or the face cannot be had.
    auto build = [&](const std::string& entry, const std::string& fallback) -> std::string {
        const nlohmann::json& fonts = bundle["fonts"];
        const std::string key = Lower(entry);
        if (key.empty() || !fonts.contains(key)) return "";
        const nlohmann::json& face = fonts[key];
        std::vector<std::string> files;
        int index = 0;
        // A face may be an object with "file", or directly a file name or a list of candidate
        // names; the index stays 0 unless the object gives one.
        const nlohmann::json& file = face.is_object() && face.contains("file") ? face["file"] : face;
        if (file.is_string()) files.push_back(file.get<std::string>());
        if (file.is_array())
            for (const auto& f : file)
                if (f.is_string()) files.push_back(f.get<std::string>());
        if (face.is_object() && face.contains("index")) engine::JsonNumber::ToInt(face["index"], index, 0);
        std::string path = engine::FontLibrary::FindFaceFile(files);
        if (path.empty()) return "";
        // The language code keeps equal entries of different bundles apart: for ZH,
        // "NotoSansSC-Regular" becomes "ZH/notosanssc-regular".
        auto font = std::make_unique<engine::Font>(info.Name + "/" + key);
        if (!font->AddFace(path, index)) return "";
        // Exactly one fallback: the English font, for Latin letters and digits the bundle lacks.
        if (engine::Font* base = engine::FontLibrary::Get(fallback)) font->AddFallbacks(*base);
        // `font` is empty after the move, so the name is read through the pointer that Add
        // returns.
        return engine::FontLibrary::Add(std::move(font))->Name();
    };
    const std::string regularBase =
        english && !english->RegularFont.empty() ? english->RegularFont : "Default";
    const std::string boldBase =
        english && !english->OutlineMaterial.empty() ? english->OutlineMaterial : regularBase;
    std::string regular = build(info.fontPath, regularBase);
    if (regular.empty()) {
        engine::Log::Error(TAG, "font " + info.fontPath + " is missing from " + info.bundlePath);
        return false;
    }
    // The heavy font is optional: when it cannot be built, outlined labels share the regular one.
    std::string outline = build(info.outlineMaterialPath, boldBase);
    bundleFonts = {regular};
    // Both paths may name the same entry; its name is then listed once, so it is removed once.
    if (!outline.empty() && outline != regular) bundleFonts.push_back(outline);
    fontBundle = info.bundlePath;
    info.RegularFont = regular;
    info.RegularMaterial = regular;
    info.OutlineMaterial = outline.empty() ? regular : outline;
    return true;
}

void Localization::LoadLanguage(std::string_view language, bool forceLoad,
                                std::function<void()> callbackDone) {
    if (language == curLanguage && !forceLoad) {
        AtEndOfFrame(std::move(callbackDone));
        return;
    }
    // Has to run while `curLanguageInfo` still names the old language, since that entry decides
    // what is released.
    CleanCurrentLanguage();
    // LanguageData::Find gives a const entry, but loading a bundle writes font names into it,
    // hence this mutable lookup.
    auto find = [this](std::string_view code) -> LanguageInfo* {
        for (LanguageInfo& info : languageData.infos)
            if (info.Name == code) return &info;
        return nullptr;
    };
    LanguageInfo* found = find(language);
    if (!found) {
        engine::Log::Error(TAG, "Language " + std::string(language) + " has not supported yet");
        found = find(DEFAULT_LANGUAGE);  // ReadLanguageData makes sure English is there
    }
    curLanguageInfo = found;
    // Takes the entry's name, not the requested code: an unknown "XX" makes "EN" current, and "EN"
    // is what gets saved.
    curLanguage = curLanguageInfo->Name;
    engine::Preferences::Default().SetString(SAVE_LANG, curLanguage);
    if (UsesFontBundle(curLanguage) && !LoadingFontInfo(*curLanguageInfo)) {
        // Without its bundle the language still reads: the default fonts carry every script we ship.
        curLanguageInfo->RegularFont = curLanguageInfo->RegularMaterial = "Default";
        curLanguageInfo->OutlineMaterial = "Bold";
    }
    LoadLanguageFile(curLanguage);
    engine::Log::Info(TAG, "Language: " + curLanguage);
    AtEndOfFrame(std::move(callbackDone));
}

// An empty or already current code does nothing and raises no event. The comparison uses the
// requested code, so an unknown one still reloads English and notifies.
void Localization::SetLanguage(std::string_view code) {
    if (code.empty() || code == curLanguage) return;
    LoadLanguage(code, false, nullptr);
    // Comes after the load, so listeners that refresh now read the new table and font names.
    if (auto* hub = EventListener::Instance()) hub->DispatchLanguageChanged();
}

}  // namespace OstrilonGame
