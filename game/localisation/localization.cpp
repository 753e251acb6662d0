// Localization: the language code in the preferences store and the key → text table of its file.
#include "game/localisation/localization.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/preferences.h"
#include "game/ui/event_listener.h"

namespace OstrilonGame {

namespace {
std::map<std::string, std::string, std::less<>>& Contents() {
    static std::map<std::string, std::string, std::less<>> table;
    return table;
}

std::string Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r\v\f") == std::string_view::npos;
}
}  // namespace

std::string Localization::GetTextWithID(std::string_view id) {
    auto found = Contents().find(id);
    return found == Contents().end() ? std::string(id) : found->second;
}

bool Localization::LoadLanguageText(std::string_view text) {
    std::vector<std::string_view> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!IsBlank(line)) lines.push_back(line);
        start = end + 1;
    }
    if (lines.empty()) return false;
    auto& table = Contents();
    table.clear();
    for (std::string_view line : lines) {
        size_t bar = line.find('|');
        if (bar == std::string_view::npos) {
            engine::Log::Error(TAG, std::string(line) + " - the line has no '|' between key and text");
            continue;
        }
        std::string_view rest = line.substr(bar + 1);
        std::string_view value = rest.substr(0, rest.find('|'));
        table.emplace(std::string(line.substr(0, bar)), Unescape(value));
    }
    return true;
}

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
    return instance ? instance->languageCode : "EN";
}

void Localization::Initialize() {
    languageCode = engine::Preferences::Default().GetString("language", "EN");
    if (languageCode.empty()) languageCode = "EN";
    if (!LoadLanguageFile(languageCode) && languageCode != "EN") LoadLanguageFile("EN");
    initialized = true;
    engine::Log::Info(TAG, "Language: " + languageCode);
}

void Localization::SetLanguage(std::string_view code) {
    if (code.empty() || code == languageCode) return;
    languageCode = std::string(code);
    engine::Preferences::Default().SetString("language", languageCode);
    LoadLanguageFile(languageCode);
    if (auto* hub = EventListener::Instance()) hub->DispatchLanguageChanged();
}

}  // namespace OstrilonGame
