// Where the game keeps its data (preferences, logs, saves, cache) and finds its assets.
#pragma once

#include <filesystem>
#include <vector>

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
    /// $OSTRILON_ASSETS if set; else the first of AssetsSearchOrder() holding a file "assets.root"; else
    /// "assets" in the working folder (with a Warning, and AssetsFound() false).
    static const std::filesystem::path& AssetsFolder();
    /// False when AssetsFolder() is neither set, nor from $OSTRILON_ASSETS, nor a marked folder found.
    static bool AssetsFound();
    /// Where an "assets" folder is looked for, in order: beside the executable, in each folder above it
    /// (the build tree), <exe folder>/../share/ostrilon/assets (an install), then the source tree's and
    /// the install prefix's when the build names them. For the message when none holds the marker.
    static std::vector<std::filesystem::path> AssetsSearchOrder();

    /// Overrides the folder of generated assets (atlases, sprite settings, sounds); not created.
    static void SetGeneratedAssetsFolder(std::filesystem::path folder);
    /// The second assets root, searched after AssetsFolder(): $OSTRILON_GENERATED_ASSETS if set; else the
    /// first "assets-generated" holding a file "assets.root", looked for in the same places as the assets
    /// (the build tree's generated folder in place of the source tree's); else empty (no second root).
    static const std::filesystem::path& GeneratedAssetsFolder();

    /// Forgets overrides and found folders, so the next call looks again.
    static void ResetForTests();
};

}  // namespace engine
