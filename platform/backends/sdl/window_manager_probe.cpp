/*
 * Asks the X server whether anyone owns the window manager selection, through Xlib functions
 * looked up at run time. Where the question cannot be put, the answer is true.
 */
#include "platform/backends/sdl/window_manager_probe.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <string>

namespace plat {

bool windowManagerRunning(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo checks this version, so it must be filled in first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    // SDL loads libX11 privately; asking it by name again returns the same library, so the game
    // itself needs no link to it.
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (x11 == nullptr) return true;
    using InternAtom = Atom (*)(Display*, const char*, Bool);
    using SelectionOwner = ::Window (*)(Display*, Atom);
    using DefaultScreenOf = int (*)(Display*);
    auto intern = reinterpret_cast<InternAtom>(dlsym(x11, "XInternAtom"));
    auto owner = reinterpret_cast<SelectionOwner>(dlsym(x11, "XGetSelectionOwner"));
    auto screenOf = reinterpret_cast<DefaultScreenOf>(dlsym(x11, "XDefaultScreen"));
    bool running = true;
    if (intern && owner && screenOf) {
        Display* d = info.info.x11.display;
        // Screen 0 gives "WM_S0", the selection a window manager holds while it runs.
        const std::string name = "WM_S" + std::to_string(screenOf(d));
        running = owner(d, intern(d, name.c_str(), False)) != None;
    }
    // Gives back just the reference dlopen added; SDL's own keeps the library loaded.
    dlclose(x11);
    return running;
#else
    (void)window;
    return true;
#endif
}

}  // namespace plat
