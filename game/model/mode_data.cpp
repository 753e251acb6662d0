// Reading the game modes from the parsed mode data file.
#include "game/model/mode_data.h"

namespace OstrilonGame {

namespace {
bool ReadInt(const IniSection& s, const char* key, int& out, std::string* error) {
    const std::string* text = s.Find(key);
    auto value = text ? ParseInt32(*text) : std::nullopt;
    if (!value) {
        if (error)
            *error = "mode \"" + s.name + "\": " +
                     (text ? "\"" + std::string(key) + "\" is not an integer: \"" + *text + "\""
                           : "missing \"" + std::string(key) + "\"");
        return false;
    }
    out = *value;
    return true;
}
}  // namespace

std::optional<std::vector<ModeData>> ReadModes(const IniDocument& doc, std::string* error) {
    std::vector<ModeData> modes;
    for (size_t i = 0; i < doc.sections.size(); ++i) {
        const IniSection& s = doc.sections[i];
        ModeData mode;
        mode.name = s.name;
        if (!ReadInt(s, "id", mode.ID, error) || !ReadInt(s, "levels", mode.MaxLevels, error) ||
            !ReadInt(s, "unlock", mode.unlockLevel, error))
            return std::nullopt;
        if (mode.ID != static_cast<int>(i)) {
            if (error)
                *error = "mode \"" + s.name + "\": \"id\" is " + std::to_string(mode.ID) +
                         " but the mode is at position " + std::to_string(i);
            return std::nullopt;
        }
        if (const std::string* banner = s.Find("banner")) mode.BannerPath = *banner;
        modes.push_back(std::move(mode));
    }
    return modes;
}

}  // namespace OstrilonGame
