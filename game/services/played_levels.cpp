// PlayedLevels: the JSON file of completed list levels.
#include "game/services/played_levels.h"

#include <nlohmann/json.hpp>

#include "engine/platform/atomic_file.h"
#include "engine/platform/folders.h"
#include "game/services/logger.h"

namespace Corvane {

bool PlayedLevels::Parse(std::string_view text, std::set<std::string>& out) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_array()) return false;
    std::set<std::string> read;
    for (const auto& e : json) {
        if (!e.is_string()) return false;
        read.insert(e.get<std::string>());
    }
    out = std::move(read);
    return true;
}

void PlayedLevels::Load() {
    names.clear();
    loaded = true;
    const auto path = engine::Folders::DataFolder() / FILE_NAME;
    auto text = engine::ReadWholeFile(path);
    if (!text || Parse(*text, names)) return;
    // The next win rewrites the file: keep what it held for a person to recover.
    auto aside = engine::MoveFileAside(path);
    Logger::Error(std::string(FILE_NAME) + " is not a JSON array of names; read as none" +
                  (aside ? " and kept as " + aside->string() : std::string(" and could not be kept aside")));
}

bool PlayedLevels::Add(std::string_view name) {
    if (!loaded) Load();
    if (!names.insert(std::string(name)).second) return false;
    nlohmann::json j = nlohmann::json::array();
    for (const auto& n : names)
        j.push_back(n);
    if (!engine::WriteFileAtomically(engine::Folders::DataFolder() / FILE_NAME,
                                     j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)))
        Logger::Error(std::string("cannot save ") + FILE_NAME);
    return true;
}

}  // namespace Corvane
