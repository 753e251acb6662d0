// DeviceInfo: the generated player id.
#include "game/services/device_info.h"

#include <cstdlib>

#include "engine/core/random.h"
#include "engine/platform/preferences.h"

namespace Corvane {

std::string DeviceInfo::CVUID() {
    auto& store = engine::Preferences::Default();
    std::string id = store.GetString(CVUID_KEY, "");
    if (!id.empty()) return id;
    static constexpr char HEX[] = "0123456789abcdef";
    for (int i = 0; i < 32; ++i)
        id.push_back(HEX[engine::Random::Default().Range(0, 16)]);
    store.SetString(CVUID_KEY, id);
    return id;
}

std::string DeviceInfo::SystemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            std::string locale(value);
            return locale == "C" || locale == "POSIX" ? std::string() : locale;
        }
    }
    return "";
}

}  // namespace Corvane
