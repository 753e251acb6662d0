// PlayedLevels: the services' record of completed list levels, kept by name across restarts.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace Corvane {

/// Kept in DataFolder()/"played_levels.json" (a JSON array of level names), written atomically on every
/// change. By name, so a reordered level list keeps each level's progress. Main thread only.
class PlayedLevels {
public:
    static constexpr const char* FILE_NAME = "played_levels.json";

    /// Reads the file; a missing file means none played, a malformed one is renamed aside (MoveFileAside),
    /// logged and read as none.
    void Load();
    bool Contains(std::string_view name) const { return names.count(std::string(name)) > 0; }
    /// Adds and saves; false when it was already recorded.
    bool Add(std::string_view name);
    size_t Count() const { return names.size(); }

    /// The file's names; nullopt for anything but a JSON array of strings. Pure.
    static bool Parse(std::string_view text, std::set<std::string>& out);

private:
    std::set<std::string> names;
    bool loaded = false;
};

}  // namespace Corvane
