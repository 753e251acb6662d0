// Feeds arbitrary bytes to the game's data-file readers: the INI reader with the mode reader, the level
// collection and the remote configuration. They must refuse or read, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/core/game_config.h"
#include "game/core/ini_reader.h"
#include "game/core/level_collection.h"
#include "game/core/mode_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto doc = OstrilonGame::IniReader{}.Parse(text, &error)) OstrilonGame::ReadModes(*doc, &error);
    if (auto collection = OstrilonGame::LevelCollection::Parse(text, &error)) {
        for (const auto& item : collection->Items())
            (void)collection->Find(item.name);
    }
    std::vector<std::string> warnings;
    OstrilonGame::GameConfig::Parse(text, &error, &warnings);
    return 0;
}
