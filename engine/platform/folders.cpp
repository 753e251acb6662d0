// Finding and creating the data and assets folders.
#include "engine/platform/folders.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {

// Works out the data, assets and generated-assets folders on first use and keeps the answers in
// one shared state object. A getter returns the stored path if there is one; otherwise it runs its
// default search, makes the result absolute and stores it. An override therefore belongs before
// the first use, or callers may already hold the default. Both asset searches try an environment
// variable first, then candidate folders with a marker file. The state has no lock.
constexpr const char* ORGANISATION = "Corvane";
constexpr const char* APPLICATION = "Ostrilon";

// An unset optional means not looked for yet. For the generated folder a stored empty path is
// different: it means there is no second root.
struct FolderState {
    std::optional<std::filesystem::path> data;
    std::optional<std::filesystem::path> assets;
    std::optional<std::filesystem::path> generated;
    bool assetsMissing = false;  // no override and no marked folder found
};

FolderState& State() {
    static FolderState state;
    return state;
}

// Purely lexical, so the folder need not exist and symbolic links stay unresolved. If the system
// cannot give an absolute path, the input comes back unchanged.
std::filesystem::path Absolute(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    if (error) return folder;
    absolute = absolute.lexically_normal();
    // SDL's paths end in a separator; without it, equal folders compare equal.
    if (!absolute.has_filename() && absolute.has_relative_path()) absolute = absolute.parent_path();
    return absolute;
}

// A failure is logged but not returned, so callers go on with a path that may not exist.
void CreateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) Log::Error("Folders", "cannot create " + folder.string() + ": " + error.message());
}

// A variable set to an empty string counts as unset, so the next choice in the order is tried.
std::optional<std::filesystem::path> NonEmptyEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::filesystem::path(value);
}

std::filesystem::path DefaultDataFolder() {
    if (char* sdlPath = SDL_GetPrefPath(ORGANISATION, APPLICATION)) {
        std::filesystem::path folder(sdlPath);
        // SDL allocates the string and the caller must free it, which is done once the path holds
        // a copy.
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

std::optional<std::filesystem::path> ExecutableFolder() {
    std::error_code error;
    // Linux keeps a link to the running executable here. Where it cannot be read, the candidates
    // based on the executable are left out.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    return executable.parent_path();
}

// The places a root `name` ("assets" or "assets-generated") is looked for, in order: beside the
// executable; in a folder above it (the build tree, whose executables sit below the source or build
// root); <prefix>/share/ostrilon for an executable in <prefix>/bin; then the folders fixed at build time
// (the build tree's, then the install prefix's).
std::vector<std::filesystem::path> RootCandidates(const char* name, const char* buildTreeRoot) {
    std::vector<std::filesystem::path> candidates;
    if (auto folder = ExecutableFolder()) {
        candidates.push_back(*folder / name);
        for (std::filesystem::path above = folder->parent_path(); !above.empty();
             above = above.parent_path()) {
            candidates.push_back(above / name);
            // The parent of the root is the root itself, so without this break the loop would not
            // end.
            if (above == above.root_path()) break;
        }
        candidates.push_back(folder->parent_path() / "share" / "ostrilon" / name);
    }
    // This is already the complete folder, so the name is not appended, unlike the install folder
    // below.
    if (buildTreeRoot && *buildTreeRoot) candidates.emplace_back(buildTreeRoot);
#ifdef OSTRILON_INSTALL_DATA_DIR
    candidates.push_back(std::filesystem::path(OSTRILON_INSTALL_DATA_DIR) / name);
#endif
    return candidates;
}

// The first candidate holding the marker file "assets.root".
std::optional<std::filesystem::path> FirstMarkedRoot(const std::vector<std::filesystem::path>& candidates) {
    std::error_code error;
    for (const auto& candidate : candidates) {
        // The overload taking an error code does not throw on a folder that cannot be examined;
        // that candidate is passed over.
        if (std::filesystem::is_regular_file(candidate / "assets.root", error)) return candidate;
    }
    return std::nullopt;
}

constexpr const char* BUILD_TREE_ASSETS =
#ifdef OSTRILON_SOURCE_DIR
    OSTRILON_SOURCE_DIR "/assets";
#else
    nullptr;
#endif

constexpr const char* BUILD_TREE_GENERATED_ASSETS =
#ifdef OSTRILON_GENERATED_ASSETS_DIR
    OSTRILON_GENERATED_ASSETS_DIR;
#else
    nullptr;
#endif

std::filesystem::path DefaultGeneratedAssetsFolder() {
    // An environment override is taken as it is, without looking for the marker file.
    if (auto fromEnvironment = NonEmptyEnvironment("OSTRILON_GENERATED_ASSETS")) return *fromEnvironment;
    if (auto found = FirstMarkedRoot(RootCandidates("assets-generated", BUILD_TREE_GENERATED_ASSETS))) {
        return *found;
    }
    return {};
}

std::filesystem::path DefaultAssetsFolder() {
    if (auto fromEnvironment = NonEmptyEnvironment("OSTRILON_ASSETS")) return *fromEnvironment;
    if (auto found = FirstMarkedRoot(RootCandidates("assets", BUILD_TREE_ASSETS))) return *found;
    // Set only on this last resort. AssetsFolder() stores the result, so the search and its
    // warning are not repeated until a reset.
    State().assetsMissing = true;
    Log::Warning("Folders", "no assets folder found: using \"assets\" in the working folder");
    return std::filesystem::path("assets");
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

// Created on every call, so a cache deleted during the run comes back at the next request.
std::filesystem::path Folders::CacheFolder() {
    std::filesystem::path cache = DataFolder() / "cache";
    CreateFolder(cache);
    return cache;
}

void Folders::SetAssetsFolder(std::filesystem::path folder) {
    State().assets = Absolute(folder);
    // An explicit folder counts as found even if an earlier search failed; its contents are not
    // checked.
    State().assetsMissing = false;
}

bool Folders::AssetsFound() {
    // Called for its effect: the flag means something only after the search has run.
    AssetsFolder();
    return !State().assetsMissing;
}

std::vector<std::filesystem::path> Folders::AssetsSearchOrder() {
    std::vector<std::filesystem::path> order;
    for (auto& candidate : RootCandidates("assets", BUILD_TREE_ASSETS))
        order.push_back(Absolute(candidate));
    return order;
}

const std::filesystem::path& Folders::AssetsFolder() {
    FolderState& state = State();
    if (!state.assets) state.assets = Absolute(DefaultAssetsFolder());
    return *state.assets;
}

void Folders::SetGeneratedAssetsFolder(std::filesystem::path folder) {
    // An empty path is stored as it is and still counts as set, so it turns the second root off
    // and prevents a search.
    State().generated = folder.empty() ? folder : Absolute(folder);
}

const std::filesystem::path& Folders::GeneratedAssetsFolder() {
    FolderState& state = State();
    if (!state.generated) {
        std::filesystem::path found = DefaultGeneratedAssetsFolder();
        // An empty result is stored too, so an unsuccessful search runs once.
        state.generated = found.empty() ? found : Absolute(found);
    }
    return *state.generated;
}

void Folders::ResetForTests() {
    State().data.reset();
    State().assets.reset();
    State().generated.reset();
    // Must be cleared with the paths: a later successful search does not clear the flag itself,
    // and AssetsFound() would stay false.
    State().assetsMissing = false;
}

}  // namespace engine
