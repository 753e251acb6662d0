// DraftStore: the files of the player's level drafts in one folder, each written atomically.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OstrilonGame {

/// Each draft is <folder>/<encoded name>".bin" holding the level text unchanged; the name is percent-encoded
/// (LevelStoreFiles::DraftFileName), so any name stays inside the folder and reads back exactly. A write goes
/// to a temporary file, flushed and synced, renamed over the old one: a crash leaves the old draft or the
/// new one, never a part. Failures are logged (tag "[Corvane]"). No scene objects; main thread only.
class DraftStore {
public:
    static constexpr const char* TAG = "[Corvane]";

    explicit DraftStore(std::filesystem::path folder) : folder(std::move(folder)) {}
    const std::filesystem::path& Folder() const { return folder; }
    /// The draft's file, or an empty path when the name is empty or too long to encode.
    std::filesystem::path PathOf(std::string_view name) const;
    /// Writes the draft, creating the folder when needed; false when the name is empty or too long or the
    /// file cannot be written (the old draft then stays as it was).
    bool Save(std::string_view name, std::string_view content) const;
    /// The draft's text; none when the folder or the file is missing or cannot be read.
    std::optional<std::string> Load(std::string_view name) const;
    /// Moves a draft over any draft called `newName` in one step. False when the names are equal, the old
    /// draft is missing, the new name cannot be encoded or the move fails.
    bool Rename(std::string_view oldName, std::string_view newName) const;
    /// Deletes the draft's file, if there is one.
    void Remove(std::string_view name) const;
    /// The names of the drafts in the folder, in file name order (the same at every start whatever order
    /// the platform lists in); temporary and hidden files are skipped, and files whose names this store
    /// does not write are left alone with a warning. Empty when the folder does not exist.
    std::vector<std::string> Names() const;

    /// Debug builds only, for the crash test: with OSTRILON_DEBUG_PAUSE_DRAFT_SAVE set to a file path, a
    /// save into `folder` stops for good after its temporary file is synced and before the rename, once it
    /// has created that file, so that a test can kill the process at exactly that point. Nothing in release
    /// builds.
    static void InstallDebugPause(const std::filesystem::path& folder);

private:
    std::filesystem::path folder;
};

}  // namespace OstrilonGame
