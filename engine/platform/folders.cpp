// Finding and creating the data and assets folders.
#include "engine/platform/folders.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr const char* ORGANISATION = "Corvane";
constexpr const char* APPLICATION = "Ostrilon";

struct FolderState {
    std::optional<std::filesystem::path> data;
    std::optional<std::filesystem::path> assets;
    std::optional<std::filesystem::path> generated;
};

FolderState& State() {
    static FolderState state;
    return state;
}

std::filesystem::path Absolute(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    if (error) return folder;
    absolute = absolute.lexically_normal();
    // SDL's paths end in a separator; without it, equal folders compare equal.
    if (!absolute.has_filename() && absolute.has_relative_path()) absolute = absolute.parent_path();
    return absolute;
}

void CreateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) Log::Error("Folders", "cannot create " + folder.string() + ": " + error.message());
}

std::optional<std::filesystem::path> NonEmptyEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::filesystem::path(value);
}

std::filesystem::path DefaultDataFolder() {
    if (char* sdlPath = SDL_GetPrefPath(ORGANISATION, APPLICATION)) {
        std::filesystem::path folder(sdlPath);
        SDL_free(sdlPath);
        return folder;
    }
    if (auto xdg = NonEmptyEnvironment("XDG_DATA_HOME")) return *xdg / ORGANISATION / APPLICATION;
    if (auto home = NonEmptyEnvironment("HOME")) {
        return *home / ".local" / "share" / ORGANISATION / APPLICATION;
    }
    Log::Warning("Folders", "no preference path, $XDG_DATA_HOME or $HOME: using the working folder");
    return std::filesystem::path(APPLICATION);
}

// The first folder `name` holding "assets.root" in the executable's folder or above it.
std::optional<std::filesystem::path> RootNearExecutable(const char* name) {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    for (std::filesystem::path folder = executable.parent_path(); !folder.empty();
         folder = folder.parent_path()) {
        if (std::filesystem::is_regular_file(folder / name / "assets.root", error)) return folder / name;
        if (folder == folder.root_path()) break;
    }
    return std::nullopt;
}

std::filesystem::path DefaultGeneratedAssetsFolder() {
    if (auto fromEnvironment = NonEmptyEnvironment("OSTRILON_GENERATED_ASSETS")) return *fromEnvironment;
    if (auto nearExecutable = RootNearExecutable("assets-generated")) return *nearExecutable;
#ifdef OSTRILON_GENERATED_ASSETS_DIR
    return std::filesystem::path(OSTRILON_GENERATED_ASSETS_DIR);
#else
    return {};
#endif
}

std::filesystem::path DefaultAssetsFolder() {
    if (auto fromEnvironment = NonEmptyEnvironment("OSTRILON_ASSETS")) return *fromEnvironment;
    if (auto nearExecutable = RootNearExecutable("assets")) return *nearExecutable;
#ifdef OSTRILON_SOURCE_DIR
    return std::filesystem::path(OSTRILON_SOURCE_DIR) / "assets";
#else
    Log::Warning("Folders", "no assets folder found: using \"assets\" in the working folder");
    return std::filesystem::path("assets");
#endif
}

}  // namespace

void Folders::SetDataFolder(std::filesystem::path folder) {
    State().data = Absolute(folder);
    CreateFolder(*State().data);
}

const std::filesystem::path& Folders::DataFolder() {
    FolderState& state = State();
    if (!state.data) {
        state.data = Absolute(DefaultDataFolder());
        CreateFolder(*state.data);
    }
    return *state.data;
}

std::filesystem::path Folders::CacheFolder() {
    std::filesystem::path cache = DataFolder() / "cache";
    CreateFolder(cache);
    return cache;
}

void Folders::SetAssetsFolder(std::filesystem::path folder) {
    State().assets = Absolute(folder);
}

const std::filesystem::path& Folders::AssetsFolder() {
    FolderState& state = State();
    if (!state.assets) state.assets = Absolute(DefaultAssetsFolder());
    return *state.assets;
}

void Folders::SetGeneratedAssetsFolder(std::filesystem::path folder) {
    State().generated = folder.empty() ? folder : Absolute(folder);
}

const std::filesystem::path& Folders::GeneratedAssetsFolder() {
    FolderState& state = State();
    if (!state.generated) {
        std::filesystem::path found = DefaultGeneratedAssetsFolder();
        state.generated = found.empty() ? found : Absolute(found);
    }
    return *state.generated;
}

void Folders::ResetForTests() {
    State().data.reset();
    State().assets.reset();
    State().generated.reset();
}

}  // namespace engine
