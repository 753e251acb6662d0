// Resources by path from the assets folder: text, bytes and templates, cached per path.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Template;

/// Paths are relative to the assets folder and use "/" ("Data/mode_data", "Templates/Door"); an extension
/// may be left out. Each path is looked up in the source assets folder, then in the generated assets
/// folder (Folders::GeneratedAssetsFolder: atlases, sprite settings and sounds made by the build). Paths that
/// leave the assets folder ("..", absolute paths) are refused. Results are cached until ClearCache. Main
/// thread only.
class Resources {
public:
    /// The file's contents, or nullptr when there is none. Tries the path as given, then with ".txt",
    /// ".json" and ".bytes".
    static std::shared_ptr<const std::string> LoadText(std::string_view path);
    static std::shared_ptr<const std::string> LoadBytes(std::string_view path) { return LoadText(path); }
    /// A parsed, validated template (".json"), or nullptr with the reason logged.
    static std::shared_ptr<const Template> LoadTemplate(std::string_view path);
    /// The file a path names, trying the extensions in order in each root in turn; nullopt when none
    /// exists or the path is refused.
    static std::optional<std::filesystem::path> Locate(std::string_view path,
                                                       std::initializer_list<const char*> extensions);
    static void ClearCache();
    /// Adds a function ClearCache calls after emptying its own caches, for the caches other libraries keep
    /// of what they made from resources (textures). Listeners stay for the process.
    static void AddClearListener(void (*listener)());
};

}  // namespace engine
