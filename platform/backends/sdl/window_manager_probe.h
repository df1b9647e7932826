#pragma once
// Whether a window manager looks after our window. A bare X server (a kiosk, a test display) has
// none, and there a full-screen request is never carried out: the game must size the window itself.
struct SDL_Window;

namespace plat {

// True unless the window is on X11 and no window manager holds the screen's WM_Sn selection.
bool windowManagerRunning(SDL_Window* window);

}  // namespace plat
