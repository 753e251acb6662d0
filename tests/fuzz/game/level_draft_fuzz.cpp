// Feeds a draft to the level store: the first line of the input is the level name, the rest its level text.
// The name must stay a single file inside "Levels" that reads back to the same name after a restart, the
// text must come back unchanged, and what the level text reader (with the item catalogue) accepts must
// write back as a text it accepts again. The whole input is also tried as a file name found in "Levels".
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/folders.h"
#include "engine/platform/preferences.h"
#include "formats/level_text.h"
#include "game/community/level_loader.h"
#include "game/model/level_store_files.h"
#include "tests/fuzz/game/fuzz_data_folder.h"

namespace {

using OstrilonGame::LevelLoader;
using OstrilonGame::LevelStoreFiles;

/// Every entry of the data folder, relative to it.
std::vector<std::string> Entries(const std::filesystem::path& folder) {
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        entries.push_back(std::filesystem::relative(entry.path(), folder).string());
    return entries;
}

LevelLoader& NewStore() {
    engine::SceneManager::UnloadAllNow();
    engine::Scene* scene = engine::SceneManager::CreateScene("game");
    return *engine::GameObject::CreateIn(*scene, "Store")->AddComponent<LevelLoader>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& folder = fuzzing::DataFolder("fuzz_level_draft");
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // A file name decodes to at most one name, the one that encodes to it.
    if (auto name = LevelStoreFiles::LevelNameFromFile(input);
        name && LevelStoreFiles::DraftFileName(*name) != input)
        std::abort();

    const std::size_t cut = input.find('\n');
    const std::string name(input.substr(0, cut));
    const std::string text(cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1));
    const std::string file = LevelStoreFiles::DraftFileName(name);
    LevelLoader& store = NewStore();
    if (store.SaveContent(name, text) != !file.empty()) std::abort();
    if (file.empty()) {
        if (!Entries(folder).empty() &&
            Entries(folder) != std::vector<std::string>{LevelLoader::DIRECTORY_NAME})
            std::abort();
    } else {
        if (Entries(folder) !=
            std::vector<std::string>{LevelLoader::DIRECTORY_NAME,
                                     std::string(LevelLoader::DIRECTORY_NAME) + "/" + file})
            std::abort();
        LevelLoader& again = NewStore();
        if (again.SavedLevels() != std::vector<std::string>{name} || again.GetLevelContent(name) != text)
            std::abort();
        // The level text as the draw level would read it.
        std::string error;
        if (auto level = formats::ReadLevelText(text, &error, formats::BuiltInRecordCheck())) {
            const std::string written = formats::WriteLevelText(*level);
            if (!formats::ReadLevelText(written, &error, formats::BuiltInRecordCheck())) std::abort();
        }
        again.DeleteLevel(name);
        if (again.SavedLevelCount() != 0) std::abort();
    }
    engine::SceneManager::UnloadAllNow();
    std::error_code error;
    std::filesystem::remove_all(folder / LevelLoader::DIRECTORY_NAME, error);
    return 0;
}
