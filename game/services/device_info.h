// DeviceInfo: the device facts the services report, and the player id kept under "CVUID".
#pragma once

#include <string>

namespace Corvane {

/// Static, main thread only.
class DeviceInfo {
public:
    static constexpr const char* CVUID_KEY = "CVUID";
    /// The player id: generated once (32 lower-case hex digits from engine::Random) and stored.
    static std::string CVUID();
    static std::string Country() { return "US"; }
    static std::string Platform() { return "linux"; }
    static std::string DeviceModel() { return "desktop"; }
    static std::string OSVersion() { return "linux"; }
    /// Desktop has no advertising id.
    static std::string AdvertisingId() { return ""; }
    /// The device's language as a POSIX locale ("it_IT.UTF-8", "zh_TW", "ar"): the first non-empty of
    /// LC_ALL, LC_MESSAGES and LANG, else "" (an unset or "C" locale).
    static std::string SystemLanguage();
};

}  // namespace Corvane
