// DraftStore: atomic draft files, their names and the debug builds' pause inside a save.
#include "game/model/draft_store.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/platform/atomic_file.h"
#include "game/model/level_store_files.h"
#include "game/services/logger.h"

namespace OstrilonGame {

namespace {
void LogError(const std::string& message) {
    Corvane::Logger::Error(message, DraftStore::TAG);
}
}  // namespace

std::filesystem::path DraftStore::PathOf(std::string_view name) const {
    const std::string file = LevelStoreFiles::DraftFileName(name);
    return file.empty() ? std::filesystem::path() : folder / file;
}

bool DraftStore::Save(std::string_view name, std::string_view content) const {
    const std::filesystem::path path = PathOf(name);
    if (path.empty()) {
        LogError(name.empty() ? "Cannot save a level without a name"
                              : "Cannot save the level \"" + std::string(name) + "\": the name is too long");
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        LogError("Cannot create directory, due to error: " + error.message());
        return false;
    }
    if (!engine::WriteFileAtomically(path, content)) {
        LogError("Cannot save file with path: " + path.string() +
                 ", due to error: the file could not be written");
        return false;
    }
    return true;
}

std::optional<std::string> DraftStore::Load(std::string_view name) const {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        LogError("Directory is not available");
        return std::nullopt;
    }
    const std::filesystem::path path = PathOf(name);
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
        LogError("File is not exist: " + (path.empty() ? std::string(name) : path.string()));
        return std::nullopt;
    }
    std::optional<std::string> text = engine::ReadWholeFile(path);
    if (!text)
        LogError("Cannot read the file " + path.string() + ", due to error: the file could not be read");
    return text;
}

bool DraftStore::Rename(std::string_view oldName, std::string_view newName) const {
    if (oldName == newName) return false;
    const std::filesystem::path from = PathOf(oldName);
    const std::filesystem::path to = PathOf(newName);
    std::error_code error;
    if (from.empty() || !std::filesystem::is_regular_file(from, error)) return false;
    if (to.empty()) {
        LogError("Cannot rename \"" + std::string(oldName) + "\": the new name is empty or too long");
        return false;
    }
    // rename() replaces an existing target in one step, so there is never a moment without either draft.
    std::filesystem::rename(from, to, error);
    if (error) {
        LogError("Cannot rename " + from.string() + " to " + to.string() +
                 ", due to error: " + error.message());
        return false;
    }
    return true;
}

void DraftStore::Remove(std::string_view name) const {
    const std::filesystem::path path = PathOf(name);
    std::error_code error;
    if (path.empty() || !std::filesystem::is_directory(folder, error) ||
        !std::filesystem::exists(path, error))
        return;
    std::filesystem::remove(path, error);
    if (error) LogError("Cannot delete file name: " + path.string() + ", due to error: " + error.message());
}

std::vector<std::string> DraftStore::Names() const {
    std::vector<std::string> names;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return names;
    std::vector<std::filesystem::path> paths;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code kind;
        if (it->is_regular_file(kind)) paths.push_back(it->path());
    }
    if (error) {
        // The drafts listed before the failure are kept.
        LogError("Cannot list " + folder.string() + ", due to error: " + error.message());
    }
    std::sort(paths.begin(), paths.end());
    for (const std::filesystem::path& path : paths) {
        const std::string file = path.filename().string();
        if (file.starts_with('.') || !file.ends_with(LevelStoreFiles::EXTENSION))
            continue;  // temporary files
        std::optional<std::string> name = LevelStoreFiles::LevelNameFromFile(file);
        if (!name) {
            Corvane::Logger::Warning(
                "The file " + path.string() + " is not a draft name this game writes; it is left as it is",
                TAG);
            continue;
        }
        names.push_back(std::move(*name));
    }
    return names;
}

void DraftStore::InstallDebugPause(const std::filesystem::path& folder) {
#ifndef NDEBUG
    const char* marker = std::getenv("OSTRILON_DEBUG_PAUSE_DRAFT_SAVE");
    if (!marker || !*marker) return;
    Corvane::Logger::Warning(
        std::string("Draft saves pause before their rename (OSTRILON_DEBUG_PAUSE_DRAFT_SAVE)"), TAG);
    engine::SetBeforeRenameHook([folder, path = std::string(marker)](const std::filesystem::path& target) {
        if (target.parent_path() != folder) return;
        std::ofstream(path) << target.string() << '\n';
        for (;;)
            pause();
    });
#else
    (void)folder;
#endif
}

}  // namespace OstrilonGame
