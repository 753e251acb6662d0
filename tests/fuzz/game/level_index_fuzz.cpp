// Feeds arbitrary bytes to the level store as its "Levels.bin" index, beside one draft: the store must load
// what the bytes hold (each entry once), never lose the draft, and write back an index that reads the same.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/folders.h"
#include "engine/platform/preferences.h"
#include "game/community/level_loader.h"
#include "game/model/level_store_files.h"
#include "tests/fuzz/game/fuzz_data_folder.h"

namespace {

using OstrilonGame::DataHash;
using OstrilonGame::LevelLoader;
using OstrilonGame::LevelStoreFiles;

bool Unique(const std::vector<DataHash>& list) {
    return std::set<DataHash>(list.begin(), list.end()).size() == list.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& folder = fuzzing::DataFolder("fuzz_level_index");
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    LevelStoreFiles::Index index;
    const bool whole = LevelStoreFiles::ParseIndex(bytes, index, nullptr);
    if (!Unique(index.passable) || !Unique(index.voted)) std::abort();
    // What was read writes back as an index that reads whole and the same.
    LevelStoreFiles::Index again;
    if (!LevelStoreFiles::ParseIndex(LevelStoreFiles::SerializeIndex(index.passable, index.voted), again,
                                     nullptr) ||
        again.passable != index.passable || again.voted != index.voted)
        std::abort();
    (void)whole;

    // The store reads the same bytes from disk beside one draft.
    if (!engine::WriteFileAtomically(folder / LevelLoader::SAVED_FILE_NAME, bytes) ||
        !engine::WriteFileAtomically(folder / LevelLoader::DIRECTORY_NAME / "Tower.bin", "1\n0 0 0\n"))
        std::abort();
    engine::Scene* scene = engine::SceneManager::CreateScene("game");
    LevelLoader& store = *engine::GameObject::CreateIn(*scene, "Store")->AddComponent<LevelLoader>();
    if (store.SavedLevels() != std::vector<std::string>{"Tower"}) std::abort();
    const DataHash tower = LevelStoreFiles::HashOf("Tower");
    const bool marked =
        std::find(index.passable.begin(), index.passable.end(), tower) != index.passable.end();
    if (store.IsLevelPassable("Tower") != marked) std::abort();
    // Flip the mark and save: the index on disk is the loaded one with only that change.
    store.SetLevelPassable("Tower", !marked);
    if (!store.SaveData()) std::abort();
    LevelStoreFiles::Index saved;
    if (!LevelStoreFiles::ParseIndex(
            engine::ReadWholeFile(folder / LevelLoader::SAVED_FILE_NAME).value_or(""), saved, nullptr) ||
        saved.voted != index.voted)
        std::abort();
    std::vector<DataHash> expected = index.passable;
    if (marked)
        std::erase(expected, tower);
    else
        expected.push_back(tower);
    if (expected.size() > LevelStoreFiles::MAX_INDEX_ENTRIES)
        expected.resize(LevelStoreFiles::MAX_INDEX_ENTRIES);
    if (saved.passable != expected) std::abort();
    engine::SceneManager::UnloadAllNow();
    return 0;
}
