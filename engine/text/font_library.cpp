// FontLibrary: reads the fonts description, finds the face files and keeps the fonts and the shared atlas.
#include "engine/text/font_library.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <set>

#include "engine/core/json_numbers.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/folders.h"

namespace engine {

namespace {
/// Used when assets/Fonts/fonts.json cannot be read: Debian's fonts at their usual places.
constexpr std::string_view BUILT_IN = R"({"folders": ["/usr/share/fonts/truetype/noto",
    "/usr/share/fonts/opentype/noto", "/usr/share/fonts/truetype/dejavu"],
  "fonts": {"Default": ["NotoSans-Regular.ttf",
    {"file": ["NotoSansArabic-Regular.ttf", "NotoNaskhArabic-Regular.ttf"]}, "NotoSansHebrew-Regular.ttf",
    {"file": "NotoSansCJK-Regular.ttc", "index": 0}, "DejaVuSans.ttf"]}})";

// After a successful ReadFace, `files` has at least one entry, which BuildFont relies on when it
// names the first one in its warning.
struct FaceSpec {
    std::vector<std::string> files;  // alternatives
    int index = 0;
};
using Description = std::map<std::string, std::vector<FaceSpec>>;

struct State {
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts;
    // Kept through Load and Reset, so a setting made once applies to later loads too.
    std::vector<std::filesystem::path> settingFolders;
    std::set<std::string, std::less<>> warnedNames;
    std::vector<std::filesystem::path> folders;  // where face files were looked for by the last Load
    GlyphAtlas atlas;
    bool loaded = false;
};

State& TheState() {
    static State state;
    return state;
}

// Accepts a plain string, or an object with "file" and an optional "index"; without an index the
// face is number 0. On false, `spec` may be partly filled, and Parse drops it.
bool ReadFace(const nlohmann::json& j, FaceSpec& spec) {
    const nlohmann::json* file = &j;
    if (j.is_object()) {
        if (!j.contains("file")) return false;
        file = &j["file"];
        if (j.contains("index")) {
            if (!JsonNumber::ToInt(j["index"], spec.index, 0)) return false;
        }
    }
    if (file->is_string()) {
        spec.files.push_back(file->get<std::string>());
        return true;
    }
    if (!file->is_array() || file->empty()) return false;
    for (const auto& alternative : *file) {
        if (!alternative.is_string()) return false;
        spec.files.push_back(alternative.get<std::string>());
    }
    return true;
}

/// Reads the description into `fonts` and appends its folders; an error message, or "" when it is valid.
std::string Parse(std::string_view jsonText, Description& fonts,
                  std::vector<std::filesystem::path>& folders) {
    // Exceptions are turned off here, so bad syntax comes back as a discarded value and is
    // reported like the other errors.
    nlohmann::json root = nlohmann::json::parse(jsonText, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return "not a JSON object";
    if (root.contains("folders")) {
        const auto& list = root["folders"];
        if (!list.is_array()) return "at /folders: expected an array of folder paths";
        for (const auto& f : list) {
            if (!f.is_string()) return "at /folders: expected an array of folder paths";
            folders.emplace_back(f.get<std::string>());
        }
    }
    // "folders" may be left out, but "fonts" is required. On an error the two outputs may already
    // hold some entries, which is why Load passes in local ones.
    if (!root.contains("fonts") || !root["fonts"].is_object()) return "at /fonts: expected an object";
    for (const auto& [name, faces] : root["fonts"].items()) {
        if (!faces.is_array()) return "at /fonts/" + name + ": expected an array of faces";
        // A font with an empty list gets no entry in `fonts`, so Get later treats its name as
        // unknown. The position in the list goes into the message: a bad second face of Default is
        // reported at /fonts/Default/1.
        for (size_t i = 0; i < faces.size(); ++i) {
            FaceSpec spec;
            if (!ReadFace(faces[i], spec))
                return "at /fonts/" + name + "/" + std::to_string(i) +
                       ": expected a file name, a list of them, or {\"file\", \"index\"}";
            fonts[name].push_back(std::move(spec));
        }
    }
    return "";
}

/// The first existing file among the alternatives, searched in the folders; "" when none exists.
std::string Resolve(const FaceSpec& spec, const std::vector<std::filesystem::path>& folders) {
    // With an error code, a path that cannot be examined counts as not found instead of throwing.
    std::error_code ec;
    // Alternatives are the outer loop, so their order outranks the folder order: with A.ttf in the
    // last folder and B.ttf in the first, the list [A.ttf, B.ttf] gives A.ttf.
    for (const std::string& file : spec.files) {
        std::filesystem::path path(file);
        if (path.is_absolute()) {
            if (std::filesystem::is_regular_file(path, ec)) return path.string();
            continue;
        }
        for (const auto& folder : folders) {
            if (std::filesystem::is_regular_file(folder / path, ec)) return (folder / path).string();
        }
    }
    return "";
}

// Returns a font even when no face could be added. It stays in the table, and Get checks Valid
// before handing it out.
std::unique_ptr<Font> BuildFont(const std::string& name, const std::vector<FaceSpec>& faces,
                                const std::vector<std::filesystem::path>& folders) {
    auto font = std::make_unique<Font>(name);
    for (const FaceSpec& spec : faces) {
        std::string path = Resolve(spec, folders);
        if (path.empty()) {
            Log::Warning("Text", "font " + name + ": no file found for face " + spec.files.front());
            continue;
        }
        font->AddFace(path, spec.index);
    }
    if (!font->Valid()) Log::Error("Text", "font " + name + " has no usable face");
    return font;
}

bool IsFontFile(std::string_view name) {
    // For a shorter name the subtraction below would wrap round and substr would throw.
    if (name.size() < 4) return false;
    std::string ext(name.substr(name.size() - 4));
    // Makes the test ignore case, so "Title.TTF" counts. The unsigned char parameter matters
    // because tolower is undefined for negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

/// A font whose first face is a file (absolute, or under the assets folder), falling back to the default.
std::unique_ptr<Font> FontFromFile(std::string_view name, const Font* fallback) {
    auto font = std::make_unique<Font>(std::string(name));
    std::filesystem::path path(name);
    std::optional<std::filesystem::path> located =
        path.is_absolute() ? std::optional(path) : Resources::Locate(name, {""});
    if (located) font->AddFace(located->string());
    if (!font->Valid()) return font;  // Get logs it and answers with the default font
    // Added after the file's own face, so that face is tried ahead of the default font's.
    if (fallback) font->AddFallbacks(*fallback);
    return font;
}
}  // namespace

bool FontLibrary::Load(std::string_view jsonText, std::string* error) {
    State& state = TheState();
    // The order of this list is the search order: folders from the setting, then the assets
    // folder, then those Parse appends from the description. The setting is copied here, so later
    // changes to it wait for another Load.
    std::vector<std::filesystem::path> folders = state.settingFolders;
    folders.push_back(Folders::AssetsFolder() / "Fonts");
    Description description;
    std::string problem = Parse(jsonText, description, folders);
    // Up to this point just local variables have been filled, so a malformed description leaves
    // the current fonts usable.
    if (!problem.empty()) {
        if (error) *error = problem;
        return false;
    }
    // This destroys the fonts registered through Add and those made from file names as well, so
    // earlier pointers from Get and Add must not be used after a Load. The atlas can stay, because
    // newly opened faces have new ids and so new keys.
    state.fonts.clear();
    for (const auto& [name, faces] : description)
        state.fonts[name] = BuildFont(name, faces, folders);
    state.folders = std::move(folders);
    state.loaded = true;
    return true;
}

void FontLibrary::EnsureLoaded() {
    // Get is called for its side effect of loading the description or the built-in list; its
    // result is not needed.
    if (!TheState().loaded) Get(DEFAULT_FONT);
}

std::string FontLibrary::FindFaceFile(const std::vector<std::string>& alternatives) {
    // The folder list is filled by Load, so without this a lookup before first use would search no
    // folders.
    EnsureLoaded();
    FaceSpec spec;
    spec.files = alternatives;
    return Resolve(spec, TheState().folders);
}

Font* FontLibrary::Add(std::unique_ptr<Font> font) {
    // Must come before the insertion: if the first load happened later, it would clear the table
    // and destroy the font just added.
    EnsureLoaded();
    if (!font) return nullptr;
    State& state = TheState();
    std::string name = font->Name();
    // Forgetting the earlier warning lets a new one be logged if this name becomes unusable again.
    state.warnedNames.erase(name);
    auto& slot = state.fonts[name];
    // Replacing destroys the font that had this name, so pointers to it become invalid.
    slot = std::move(font);
    return slot.get();
}

// Does not trigger loading, so before first use it finds nothing and returns false. A described
// font removed here stays away until the next Load or Reset.
bool FontLibrary::Remove(std::string_view name) {
    State& state = TheState();
    auto it = state.fonts.find(name);
    if (it == state.fonts.end()) return false;
    state.fonts.erase(it);
    return true;
}

// Looks at the table as it stands, without loading the description. A font without a usable face
// still counts, even though Get would answer with the default for it.
bool FontLibrary::Has(std::string_view name) {
    const State& state = TheState();
    return state.fonts.find(name) != state.fonts.end();
}

Font* FontLibrary::Get(std::string_view name) {
    State& state = TheState();
    if (!state.loaded) {
        auto text = Resources::LoadText(DESCRIPTION);
        std::string error;
        // If there is no text, Load is skipped and `error` stays empty, which is why the message
        // below has two forms.
        if (!text || !Load(*text, &error)) {
            Log::Warning("Text", std::string(DESCRIPTION) + (text ? ": " + error : " not found") +
                                     "; using the built-in font list");
            Load(BUILT_IN, nullptr);
        }
    }
    if (name.empty()) name = DEFAULT_FONT;
    auto it = state.fonts.find(name);
    // The table is searched first, so a font registered under a name such as "Title.ttf" takes
    // precedence over a file of that name.
    if (it == state.fonts.end() && IsFontFile(name)) {
        auto defaults = state.fonts.find(DEFAULT_FONT);
        Font* fallback = defaults != state.fonts.end() ? defaults->second.get() : nullptr;
        // The font is stored even when its file could not be opened, so later calls find the entry
        // and do not try the file again.
        it = state.fonts.emplace(std::string(name), FontFromFile(name, fallback)).first;
    }
    if (it != state.fonts.end() && it->second->Valid()) return it->second.get();
    // Ends the recursion below: the default font cannot fall back to itself.
    if (name == DEFAULT_FONT) return nullptr;
    // The insertion succeeds just the first time, which limits the log to one line per name even
    // if the text is drawn each frame.
    if (state.warnedNames.insert(std::string(name)).second)
        Log::Warning("Text", "no usable font " + std::string(name) + "; using " + std::string(DEFAULT_FONT));
    return Get(DEFAULT_FONT);
}

void FontLibrary::SetFontFolders(std::vector<std::filesystem::path> folders) {
    TheState().settingFolders = std::move(folders);
}

// The same atlas object serves for the whole run, so this reference stays good through Load and
// Reset, although its contents change.
GlyphAtlas& FontLibrary::Atlas() {
    return TheState().atlas;
}

// Pointers to fonts become invalid here. The folders set through SetFontFolders are kept for the
// next load.
void FontLibrary::Reset() {
    State& state = TheState();
    state.fonts.clear();
    state.folders.clear();
    state.warnedNames.clear();
    state.atlas.Clear();
    state.loaded = false;
}

}  // namespace engine
