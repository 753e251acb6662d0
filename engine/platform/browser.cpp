// Browser: the link check, the record and SDL's URL launcher.
#include "engine/platform/browser.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"

namespace engine {

namespace {
// Checks a link, records it and, when launching is on, hands it to SDL. The switch and the last
// link sit in one state object, made on first use and shared by the static methods without a lock.
// A refused link leaves the record as it was.
struct State {
    bool launch = false;
    std::string last;
};
State& TheState() {
    static State state;
    return state;
}

bool IsWebLink(std::string_view url) {
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const bool scheme = lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0;
    const bool printable =
        std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 32 && c != 127; });
    return scheme && printable && url.size() > 8;
}
}  // namespace

bool Browser::Open(std::string_view url) {
    if (!IsWebLink(url)) {
        Log::Warning("Browser", "not a web link, not opened: " + std::string(url));
        return false;
    }
    State& state = TheState();
    // Recorded before the launch, so a link that SDL fails to open still shows in LastOpened().
    state.last = std::string(url);
    Log::Info("Browser", "open " + state.last);
    if (!state.launch) return true;
    if (SDL_OpenURL(state.last.c_str()) != 0) {
        Log::Warning("Browser", std::string("the link could not be opened: ") + SDL_GetError());
        return false;
    }
    return true;
}

void Browser::SetLaunchEnabled(bool enabled) {
    TheState().launch = enabled;
}

const std::string& Browser::LastOpened() {
    return TheState().last;
}

void Browser::ResetForTests() {
    TheState() = State{};
}

}  // namespace engine
