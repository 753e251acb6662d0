// Whole-file reads and crash-safe whole-file writes for the files the game owns.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Replaces `path` with `bytes` so that readers (and a crash at any moment) see either the old file or
/// the whole new one: a temporary file in the same folder is written, flushed to disk, then renamed
/// over `path`. Missing parent folders are created. On failure the old file is untouched, no temporary
/// file is left behind, an Error is logged and false is returned. Thread-safe for different paths.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

/// For crash tests and debugging only: called by WriteFileAtomically with the target path after the temporary
/// file is written and synced, just before it is renamed over the target. An empty function removes it.
/// Set it before any write runs on another thread.
void SetBeforeRenameHook(std::function<void(const std::filesystem::path& target)> hook);

/// Removes the temporary files that WriteFileAtomically left in `folder` when its process was killed in
/// the middle of a write (".NAME.tmp.PID.N"). Files of another process that still runs are kept, as it may
/// be writing them now; files of this process are taken as left over too (call it before this process
/// writes into the folder, such as at start-up). Other files are never touched. The number removed;
/// failures log a Warning. Thread-safe.
int RemoveLeftoverTemporaries(const std::filesystem::path& folder);

/// The whole contents of a regular file, or empty when it cannot be read (missing, a folder, no
/// permission). Missing files are common and not logged; other failures log a Warning. Thread-safe.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

/// Renames a file that could not be used to "NAME.bad-YYYYMMDDTHHMMSSZ" (UTC now; "-2", "-3", ... when that
/// name is taken) beside it, so that what it held is kept for a person to look at while a fresh file
/// takes its place. The new path, or nullopt (with an Error logged) when it cannot be renamed.
std::optional<std::filesystem::path> MoveFileAside(const std::filesystem::path& path);

}  // namespace engine
