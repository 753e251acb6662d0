// Keeps X11 errors from ending the process: a window destroyed from outside becomes a quit request.
#pragma once

struct SDL_Window;
union SDL_Event;

namespace engine::X11Session {

/// On the X11 video driver, watches `window`: installs (once) an X error handler that logs and survives
/// errors instead of exiting (Xlib's default handler calls exit() in the middle of a frame), and an I/O
/// error handler that ends the process at once with code 0 when the display connection is gone (the
/// session ended; preferences are written through, so nothing is lost). Also asks SDL for the raw X events,
/// so a DestroyNotify of the window is seen. Does nothing on other drivers.
void Watch(SDL_Window* window);
/// Stops watching (before the window is destroyed by its owner) and installs the handlers again, so the
/// destruction of a window already gone is logged, not fatal (they stay installed); for a lost window,
/// queues the unmap notice SDL waits for when it hides the window it destroys.
void Unwatch();
/// True once the watched window was destroyed by someone else, or an X request on it failed because it
/// no longer exists.
bool WindowLost();
/// After the window was destroyed, before SDL closes the display: waits for the X server's answers, so
/// the errors about a window that was already gone arrive while the handler is ours (SDL puts Xlib's
/// exiting one back before it closes the display).
void Settle();
/// True when `event` is the raw X event telling that the watched window was destroyed.
bool IsWindowDestroyed(const SDL_Event& event);

}  // namespace engine::X11Session
