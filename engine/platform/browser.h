// Browser: opens web links in the system's browser.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Main thread only. Only "https://" and "http://" links are opened, so a link from configuration
/// cannot start a program or open a local file. Launching is off until SetLaunchEnabled (windowed
/// runs); headless runs and tests only record the link.
class Browser {
public:
    /// False, logged, for a link that is not http(s) or that the system could not open.
    static bool Open(std::string_view url);
    static void SetLaunchEnabled(bool enabled);
    /// The last link accepted by Open, "" before any.
    static const std::string& LastOpened();
    static void ResetForTests();
};

}  // namespace engine
