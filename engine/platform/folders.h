// Where the game keeps its data (preferences, logs, saves, cache) and finds its assets.
#pragma once

#include <filesystem>

namespace engine {

/// Static, main thread only. Paths are absolute once set or found, and are created where noted.
/// A folder that cannot be created is logged as an Error and its path is still returned.
class Folders {
public:
    /// Overrides the data folder (from --data-dir); creates it.
    static void SetDataFolder(std::filesystem::path folder);
    /// The user's data folder, created on first use: SDL's preference path for Corvane/Ostrilon,
    /// else $XDG_DATA_HOME/Corvane/Ostrilon, else ~/.local/share/Corvane/Ostrilon. The reference stays
    /// valid until the next SetDataFolder or ResetForTests.
    static const std::filesystem::path& DataFolder();
    /// DataFolder()/"cache", created: files here may be deleted at any time.
    static std::filesystem::path CacheFolder();

    /// Overrides the assets folder; not created (assets are read-only).
    static void SetAssetsFolder(std::filesystem::path folder);
    /// $OSTRILON_ASSETS if set; else the first folder "assets" holding a file "assets.root" found walking
    /// up from the executable's folder; else <source tree>/assets when built with OSTRILON_SOURCE_DIR;
    /// else "assets" in the working folder (with a Warning).
    static const std::filesystem::path& AssetsFolder();

    /// Overrides the folder of generated assets (atlases, sprite settings, sounds); not created.
    static void SetGeneratedAssetsFolder(std::filesystem::path folder);
    /// The second assets root, searched after AssetsFolder(): $OSTRILON_GENERATED_ASSETS if set; else the
    /// first folder "assets-generated" holding a file "assets.root" found walking up from the executable's
    /// folder; else the build tree's when built with OSTRILON_GENERATED_ASSETS_DIR; else empty (no second
    /// root).
    static const std::filesystem::path& GeneratedAssetsFolder();

    /// Forgets overrides and found folders, so the next call looks again.
    static void ResetForTests();
};

}  // namespace engine
