// DeviceInfo: the generated player id.
#include "game/services/device_info.h"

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

}  // namespace Corvane
