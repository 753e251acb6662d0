// Feeds arbitrary bytes to the language file reader (looking up a key it read) and to the reader of the
// language table ("infos"): they must refuse or read, never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/localisation/localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        engine::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)once;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (!OstrilonGame::LanguageData::FromJson(text, &error) && error.empty()) std::abort();
    if (!OstrilonGame::Localization::LoadLanguageText(text)) return 0;
    // The key of the first line that has one.
    size_t bar = text.find('|');
    if (bar != std::string_view::npos) {
        std::string_view line = text.substr(0, bar);
        std::string key(line.substr(line.rfind('\n') == std::string_view::npos ? 0 : line.rfind('\n') + 1));
        (void)OstrilonGame::Localization::GetTextWithID(key);
    }
    return 0;
}
