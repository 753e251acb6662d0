// X11 error handling for the window: Xlib's functions are looked up in the libX11 SDL already loaded, so
// the engine does not link X11 and runs unchanged on other video drivers.
#include "engine/platform/internal/x11_session.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace engine::X11Session {

namespace {
#if defined(SDL_VIDEO_DRIVER_X11)
using ErrorHandler = int (*)(Display*, XErrorEvent*);
using IoErrorHandler = int (*)(Display*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);

using Sync = int (*)(Display*, int);
using PutBackEvent = int (*)(Display*, XEvent*);

std::atomic<unsigned long> watched{0};
Display* display = nullptr;
Sync sync = nullptr;
PutBackEvent putBack = nullptr;
std::atomic<bool> lost{false};
int loggedErrors = 0;

/// Never exits: an error on the watched window means it is gone; any other is logged (the first few).
int OnError(Display*, XErrorEvent* error) {
    const unsigned long window = watched.load();
    if (window != 0 && error->resourceid == window &&
        (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        if (!lost.exchange(true)) Log::Warning("Window", "the window was destroyed from outside: quitting");
        return 0;
    }
    if (loggedErrors < 5) {
        ++loggedErrors;
        Log::Warning("Window", "X error " + std::to_string(error->error_code) + " on request " +
                                   std::to_string(error->request_code) + " (ignored)");
    }
    return 0;
}

/// Xlib exits when this returns: leave at once, without running destructors mid-frame.
int OnIoError(Display*) {
    Log::Warning("Window", "the display connection was lost: quitting");
    std::_Exit(0);
}

/// Installs the handlers; again on every call, since libraries replace and restore them on their own
/// (a handler saved by someone before ours and put back later would bring Xlib's exit() back).
void InstallHandlers() {
    static SetErrorHandler setError = nullptr;
    static SetIoErrorHandler setIoError = nullptr;
    static bool looked = false;
    if (!looked) {
        looked = true;
        if (void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD)) {
            setError = reinterpret_cast<SetErrorHandler>(dlsym(x11, "XSetErrorHandler"));
            setIoError = reinterpret_cast<SetIoErrorHandler>(dlsym(x11, "XSetIOErrorHandler"));
            sync = reinterpret_cast<Sync>(dlsym(x11, "XSync"));
            putBack = reinterpret_cast<PutBackEvent>(dlsym(x11, "XPutBackEvent"));
            dlclose(x11);  // SDL keeps it loaded
        }
    }
    if (setError) setError(OnError);
    if (setIoError) setIoError(OnIoError);
}
#endif
}  // namespace

void Watch(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    InstallHandlers();
    watched = static_cast<unsigned long>(info.info.x11.window);
    display = info.info.x11.display;
    lost = false;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
#else
    (void)window;
#endif
}

void Unwatch() {
#if defined(SDL_VIDEO_DRIVER_X11)
    const unsigned long window = watched.exchange(0);
    if (window == 0) return;
    InstallHandlers();
    // SDL hides a window before destroying it and waits for the server to say it was unmapped, which
    // never comes for a window already gone: that notice is put in the queue for it to find.
    if (lost && display && putBack) {
        XEvent unmapped{};
        unmapped.xunmap.type = UnmapNotify;
        unmapped.xunmap.display = display;
        unmapped.xunmap.window = window;
        unmapped.xunmap.event = window;
        putBack(display, &unmapped);
    }
#endif
}

void Settle() {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (!display) return;
    InstallHandlers();
    if (sync) sync(display, 0);
    display = nullptr;
#endif
}

bool WindowLost() {
#if defined(SDL_VIDEO_DRIVER_X11)
    return lost.load();
#else
    return false;
#endif
}

bool IsWindowDestroyed(const SDL_Event& event) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    const unsigned long window = watched.load();
    if (window == 0 || x.type != DestroyNotify || x.xdestroywindow.window != window) return false;
    if (!lost.exchange(true)) Log::Warning("Window", "the window was destroyed from outside: quitting");
    return true;
#else
    (void)event;
    return false;
#endif
}

}  // namespace engine::X11Session
