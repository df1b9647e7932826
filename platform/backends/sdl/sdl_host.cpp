/*
 * Runs the game in an SDL window: init opens the window, renderer, gamepads and sound, and from
 * then on pollEvents and beginFrame carry each frame. translate turns SDL events into InputEvents
 * and filters out repeats, such as a second pause in a row. beginFrame sleeps until the next frame
 * is due, or longer when mayIdleFor allowed it, and an event that ends such a sleep is kept in
 * held_ for the next poll. The windowed size and place are tracked apart from full screen and
 * written out by the destructor.
 */
#include "platform/backends/sdl/sdl_host.h"

#include <SDL.h>
#include <SDL_image.h>

#include <time.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <optional>

#include "platform/backends/sdl/sdl_audio.h"
#include "platform/backends/sdl/sdl_renderer.h"
#include "platform/backends/sdl/window_manager_probe.h"
#include "platform/backends/sdl/window_placement.h"
#include "platform/engine/frame_demand.h"
#include "platform/engine/log.h"
#include "platform/store/atomic_file.h"

namespace plat {
namespace {

constexpr std::int64_t kNsPerSecond = 1'000'000'000;
constexpr int kMaxFingers = 10;

// Rouses a window asleep in SDL_WaitEventTimeout; SDL_PushEvent is safe from any thread.
Uint32 gWakeEvent = 0;
// The event carries only its type. translate has no case for it, so it adds no input; its one
// effect is to end the wait in beginFrame.
void wakeWindow() {
    SDL_Event e{};
    e.type = gWakeEvent;
    SDL_PushEvent(&e);
}

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
constexpr bool kPosixClock = true;
#else
constexpr bool kPosixClock = false;
#endif

// An unlisted key becomes Key::Other and still reaches the game, unlike an unlisted gamepad
// button, which buttonOf maps to Key::None and key drops. The modifiers matter only for Tab.
Key keyOf(SDL_Keycode k, Uint16 mod) {
    switch (k) {
        case SDLK_1:
        case SDLK_KP_1:
            return Key::Digit1;
        case SDLK_2:
        case SDLK_KP_2:
            return Key::Digit2;
        case SDLK_3:
        case SDLK_KP_3:
            return Key::Digit3;
        case SDLK_s:
            return Key::S;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_TAB:
            return (mod & KMOD_SHIFT) != 0 ? Key::BackTab : Key::Tab;
        case SDLK_r:
            return Key::R;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_a:
            return Key::A;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_F11:
            return Key::F11;
        default:
            return Key::Other;
    }
}

Key buttonOf(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Enter;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::Back;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::NextPiece;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::PrevPiece;
        default:
            return Key::None;
    }
}

// init must have returned true before the host is used: renderer() and audio() dereference their
// pointers unchecked. The destructor copes with a half-finished init, which is how makeSdlHost
// cleans up after a failure.
class SdlHost final : public Host {
  public:
    // The state file is written first, while the window can still be asked for its place. The
    // drawing and sound objects then go before the SDL renderer, window and video subsystem. Steps
    // whose resource init never made do nothing.
    ~SdlHost() override {
        rememberWindow();
        for (SDL_GameController* c : pads_) SDL_GameControllerClose(c);
        if (padsUp_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        renderer_.reset();
        audio_.reset();
        if (sdlRenderer_ != nullptr) SDL_DestroyRenderer(sdlRenderer_);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        // The waker pushes an SDL event, so it is unhooked before the event subsystem stops.
        FrameDemand::setWaker(nullptr);
        if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool init(const SdlHostOptions& o) {
        // Each press must arrive once: no mouse events made from touches and no touches from the mouse.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        // Where the display has a refresh, presenting waits for it instead of the CPU; where it
        // has none (a virtual X server) the frame deadline below does the pacing alone.
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
        // The name the window manager, the task switcher and the volume mixer show.
        SDL_SetHint(SDL_HINT_APP_NAME, "Plenquor");
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Plenquor");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("window: cannot start video (") + SDL_GetError() + ")");
            return false;
        }
        videoUp_ = true;
        // Set before request runs, which reads the remembered window from this path.
        statePath_ = o.windowStatePath;
        const WindowState place = placeWindow(request(o));
        window_ = SDL_CreateWindow("Plenquor", place.rect.x, place.rect.y, place.rect.w, place.rect.h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_ == nullptr) {
            Log::Error(std::string("window: cannot open (") + SDL_GetError() + ")");
            return false;
        }
        windowed_ = place.rect;
        // toggleFullscreen chooses its method by managed_, so this comes before a remembered full
        // screen is restored.
        managed_ = windowManagerRunning(window_);
        setIcon(o.iconPath);
        if (place.fullscreen) toggleFullscreen();
        // Only a game in play keeps the screen awake; the game says when (allowScreenSaver).
        SDL_EnableScreenSaver();
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) padsUp_ = true;
        else Log::Warning(std::string("gamepad: cannot start (") + SDL_GetError() + ")");
        // Hardware drawing is tried first and software is the fallback; only when both fail does
        // init give up.
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (sdlRenderer_ == nullptr) {
            Log::Warning(std::string("window: no accelerated renderer (") + SDL_GetError() +
                         "), drawing in software");
            sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (sdlRenderer_ == nullptr) {
            Log::Error(std::string("window: no renderer (") + SDL_GetError() + ")");
            return false;
        }
        SdlRendererOptions ro;
        ro.assetDir = o.assetDir;
        if (!o.boldFont.empty()) ro.boldFont = o.boldFont;
        if (!o.regularFont.empty()) ro.regularFont = o.regularFont;
        // The SDL renderer already exists, so the callback just hands it over; the host still
        // destroys it itself.
        SDL_Renderer* target = sdlRenderer_;
        renderer_ = std::make_unique<SdlRenderer>(ro, pixelSize(), [target] { return target; });
        audio_ = std::make_unique<SdlAudio>();
        frequency_ = static_cast<std::int64_t>(SDL_GetPerformanceFrequency());
        // SDL_RegisterEvents hands out a new number on each call, so one is taken per process and
        // kept for later hosts. When none are left it gives the largest Uint32, and then no waker
        // is set.
        if (gWakeEvent == 0) gWakeEvent = SDL_RegisterEvents(1);
        if (gWakeEvent != static_cast<Uint32>(-1)) FrameDemand::setWaker(&wakeWindow);
        insets_ = o.safeInsets;
        // The array starts as zeros, and 0 could be a finger's id, so free slots need the explicit
        // marker.
        fingers_.fill(kNoFinger);
        return true;
    }

    bool pollEvents(std::vector<InputEvent>& out) override {
        out.clear();
        // This event has already left SDL's queue and came before whatever is queued now, so it is
        // translated first.
        if (held_) {
            translate(*held_, out);
            held_.reset();
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) translate(e, out);
        return !quit_;
    }

    // Holds for one beginFrame only, which sets it back to 0; to idle again the game must call
    // this before the next frame.
    void mayIdleFor(std::int64_t ns) override { idleNs_ = ns; }

    // Returns the nanoseconds since the previous frame began, 0 for the first, after waiting for
    // this frame's time. There are three paths: a long idle sleep, the steady frame deadline, and
    // no wait at all for the first frame, an unlimited rate or the browser.
    std::int64_t beginFrame() override {
        std::int64_t now = nowNs();
#ifdef __EMSCRIPTEN__
        // The browser calls each frame when it is due; waiting here would only block its page.
        constexpr bool kPaced = false;
#else
        constexpr bool kPaced = true;
#endif
        // At 60 frames a second the period is 16,666,666 ns; a rate of 0 or less gives 0, which
        // turns the frame deadline off.
        const std::int64_t period = fps_ > 0 ? kNsPerSecond / fps_ : 0;
        if (kPaced && started_ && idleNs_ > period) {
            // Nothing moves: sleep until an event or the game's next timed wake-up. The game's
            // time counts from the start of the last frame.
            const std::int64_t wakeAt = idleNs_ == FrameDemand::kNever ? FrameDemand::kNever : last_ + idleNs_;
            bool event = false;
            while (!event && (now = nowNs()) < wakeAt) {
                const std::int64_t leftMs = (wakeAt - now) / 1'000'000;
                // Whole milliseconds, rounded down; the last sliver is slept to the nanosecond.
                if (leftMs <= 0) break;
                // Taken, not peeked: a peek also sees SDL's internal poll marker and returns at once.
                SDL_Event e;
                // A timeout of -1 makes SDL wait for an event without limit. A wait cut short by
                // the INT_MAX clamp is taken up again by the loop.
                const int timeout = wakeAt == FrameDemand::kNever ? -1 : static_cast<int>(std::min<std::int64_t>(leftMs, INT_MAX));
                if (SDL_WaitEventTimeout(&e, timeout) == 1) {
                    held_ = e;
                    event = true;
                }
            }
            // Covers what is left under a millisecond: for a wake-up 12.4 ms away the loop waits
            // 12 ms and this the last 0.4.
            if (!event && wakeAt != FrameDemand::kNever) sleepUntil(wakeAt);
            now = nowNs();
            // Frame pacing starts afresh from the moment of waking, so the time slept does not
            // count as frames missed.
            deadline_ = now;
        } else if (kPaced && period > 0 && started_) {
            // Counted from the last deadline, not from the moment the frame really began, so small
            // oversleeps do not add up. With a 10 ms period, a frame due at 100 ms that began at
            // 100.3 is still followed by one due at 110.
            std::int64_t deadline = deadline_ + period;
            // After a long stall, start counting again from now instead of racing to catch up.
            if (deadline < now - period) deadline = now;
            // Take a 10 ms period and a last deadline of 100 ms. At 135 ms, 110 is less than 125,
            // so the deadline becomes 135 and counting restarts there. At 115 ms it stays 110,
            // this returns at once and the next frame, due at 120, catches up.
            sleepUntil(deadline);
            now = std::max(nowNs(), deadline);
            deadline_ = deadline;
        } else {
            deadline_ = now;
        }
        idleNs_ = 0;
        const std::int64_t dt = started_ ? now - last_ : 0;
        started_ = true;
        last_ = now;
        return dt;
    }

    void setTargetFrameRate(int fps) override { fps_ = fps; }
    bool wantsRender() const override { return true; }
    RenderBackend& renderer() override { return *renderer_; }
    AudioBackend& audio() override { return *audio_; }

    void allowScreenSaver(bool allowed) override {
        if (allowed == (SDL_IsScreenSaverEnabled() == SDL_TRUE)) return;
        if (allowed) SDL_EnableScreenSaver();
        else SDL_DisableScreenSaver();
    }

    void toggleFullscreen() override {
        // Without a window manager covering_ is the only record of full screen; otherwise SDL's
        // own window flag is. fullscreen() reads both.
        if (!managed_) {
            coverDisplay(!covering_);
            return;
        }
        if (SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            Log::Warning(std::string("window: cannot change full screen (") + SDL_GetError() + ")");
    }

    bool openUrl(const char* url) override {
        if (url == nullptr || SDL_OpenURL(url) != 0) {
            Log::Warning(std::string("open url failed: ") + (url != nullptr ? url : "") + " (" +
                         SDL_GetError() + ")");
            return false;
        }
        return true;
    }

    bool setClipboardText(const std::string& text) override {
        if (SDL_SetClipboardText(text.c_str()) != 0) {
            Log::Warning(std::string("clipboard: cannot set the text (") + SDL_GetError() + ")");
            return false;
        }
        return true;
    }

    // Some displays (and Xvfb) report nothing or 0; the game is told so rather than a guess.
    float dpi() const override {
        float ddpi = 0;
        const int display = SDL_GetWindowDisplayIndex(window_);
        if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) return ddpi;
        return 0;
    }

    ScreenInsets safeInsets() const override { return insets_; }

  private:
    static constexpr SDL_FingerID kNoFinger = -1;

    bool fullscreen() const {
        return covering_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }

    // Full screen without a window manager: a borderless window over the whole display, which
    // the X server grants directly.
    void coverDisplay(bool on) {
        if (on == covering_) return;
        if (on) {
            // Must come before covering_ is set, because noteWindowed does nothing once
            // fullscreen() is true.
            noteWindowed();
            SDL_Rect b{};
            const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
            if (SDL_GetDisplayBounds(display, &b) != 0) {
                Log::Warning(std::string("window: cannot read the display size (") + SDL_GetError() + ")");
                return;
            }
            // Set before the window changes, so the move and size events that follow do not
            // overwrite windowed_ with the display's rectangle.
            covering_ = true;
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, b.x, b.y);
            SDL_SetWindowSize(window_, b.w, b.h);
        } else {
            covering_ = false;
            SDL_SetWindowBordered(window_, SDL_TRUE);
            SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        }
    }

    // Gathers what placeWindow chooses from: the wished size, the state saved last time and the
    // usable area of each display. It runs before the window exists, so it may rely only on the
    // video subsystem and statePath_.
    WindowRequest request(const SdlHostOptions& o) const {
        WindowRequest r;
        r.width = o.width;
        r.height = o.height;
        std::string text;
        // No file, as on a first run, leaves remembered unset without a warning here; a file that
        // is read but does not parse is logged and likewise ignored.
        if (!statePath_.empty() && fileExists(statePath_) && readFile(statePath_, text, 4096)) {
            r.remembered = parseWindowState(text);
            if (!r.remembered) Log::Warning("window: ignoring the unreadable " + statePath_);
        }
        const int displays = SDL_GetNumVideoDisplays();
        for (int i = 0; i < displays; ++i) {
            SDL_Rect b{};
            if (SDL_GetDisplayUsableBounds(i, &b) == 0 && b.w > 0 && b.h > 0) r.usable.push_back({b.x, b.y, b.w, b.h});
        }
        return r;
    }

    // The size and place in the window, not the full-screen one, so leaving full screen next
    // time comes back to the same window.
    void noteWindowed() {
        // Maximized and minimized windows are skipped as well, so windowed_ keeps the last
        // ordinary rectangle.
        if (fullscreen() || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0) return;
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    }

    void rememberWindow() {
        if (window_ == nullptr || statePath_.empty()) return;
        noteWindowed();
        // Quitting in full screen saves the rectangle from before it together with the full-screen
        // flag, so init can restore both.
        writeFileAtomic(statePath_, formatWindowState({windowed_, fullscreen()}));
    }

    void setIcon(const std::string& path) {
        if (path.empty()) return;
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        // The SVG is drawn to fit 128 × 128. The loader leaves the stream open, so it is closed
        // here on success and failure alike.
        SDL_Surface* icon = rw != nullptr ? IMG_LoadSizedSVG_RW(rw, 128, 128) : nullptr;
        if (rw != nullptr) SDL_RWclose(rw);
        if (icon == nullptr) {
            Log::Warning("window: no icon from " + path + " (" + SDL_GetError() + ")");
            return;
        }
        // The window takes its own copy of the pixels, so the surface can be freed straight away.
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }

    void key(Key k, std::vector<InputEvent>& out) {
        if (k == Key::None) return;
        InputEvent ev;
        ev.kind = InputEvent::Kind::KeyDown;
        ev.key = k;
        out.push_back(ev);
    }

    // The same clock as sleepUntil's.
    std::int64_t nowNs() const {
        if constexpr (kPosixClock) {
            timespec ts{};
            clock_gettime(CLOCK_MONOTONIC, &ts);
            return static_cast<std::int64_t>(ts.tv_sec) * kNsPerSecond + ts.tv_nsec;
        }
        const auto c = static_cast<std::int64_t>(SDL_GetPerformanceCounter());
        // Multiplying the whole count by a billion would overflow 64 bits, at 10 MHz after about
        // 15 minutes, so whole seconds and the remainder are converted apart. With 25 ticks at 10
        // a second that is 2 s plus 0.5 s.
        return c / frequency_ * kNsPerSecond + c % frequency_ * kNsPerSecond / frequency_;
    }

    // To the nanosecond where the system offers an absolute deadline; SDL_Delay's whole
    // milliseconds otherwise. Either way the thread sleeps; nothing spins.
    void sleepUntil(std::int64_t deadline) const {
        if constexpr (kPosixClock) {
            // The deadline is absolute, so a sleep broken by a signal (EINTR) simply starts again
            // with the same value and does not run long.
            timespec ts{static_cast<time_t>(deadline / kNsPerSecond), static_cast<long>(deadline % kNsPerSecond)};
            while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
            }
        } else {
            const std::int64_t left = deadline - nowNs();
            // Rounded up so the sleep does not end early: 1.2 ms left becomes 2.
            if (left > 0) SDL_Delay(static_cast<Uint32>((left + 999'999) / 1'000'000));
        }
    }

    SizeF pixelSize() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }

    // Mouse coordinates are in window points; drawing is in output pixels (they differ on high DPI).
    void toPixels(float& x, float& y) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        const SizeF px = pixelSize();
        // With a window 540 points wide and an output of 1080 pixels, a click at x 100 becomes
        // 200. A zero window size leaves the coordinate alone instead of dividing by zero.
        if (ww > 0) x *= px.w / static_cast<float>(ww);
        if (wh > 0) y *= px.h / static_cast<float>(wh);
    }

    // Gives a finger its pointer index, which stays the same until it lifts. A known id is looked
    // for first, so a second press with the same id keeps its slot; only a press, which sets
    // claim, takes a free one. -1 means the id is unknown or all ten slots are in use.
    int fingerSlot(SDL_FingerID id, bool claim) {
        for (int i = 0; i < kMaxFingers; ++i)
            if (fingers_[static_cast<std::size_t>(i)] == id) return i;
        if (!claim) return -1;
        for (int i = 0; i < kMaxFingers; ++i)
            if (fingers_[static_cast<std::size_t>(i)] == kNoFinger) {
                fingers_[static_cast<std::size_t>(i)] = id;
                return i;
            }
        return -1;
    }

    void pointer(InputEvent::Kind kind, float x, float y, int index, std::vector<InputEvent>& out) {
        InputEvent ev;
        ev.kind = kind;
        ev.x = x;
        ev.y = y;
        ev.pointer = index;
        out.push_back(ev);
    }

    void simple(InputEvent::Kind kind, bool value, std::vector<InputEvent>& out) {
        InputEvent ev;
        ev.kind = kind;
        ev.value = value;
        out.push_back(ev);
    }

    void setPaused(bool paused, std::vector<InputEvent>& out) {
        // Several SDL events can mean the same change, such as minimizing and going to the
        // background; only a real change is passed on. Being shown at start-up adds nothing, as
        // paused_ is already false.
        if (paused == paused_) return;
        paused_ = paused;
        simple(InputEvent::Kind::Pause, paused, out);
    }

    // Adds at most one InputEvent for an SDL event and updates the host's own state on the way.
    // Event types without a case are dropped.
    void translate(const SDL_Event& e, std::vector<InputEvent>& out) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                simple(InputEvent::Kind::Quit, false, out);
                break;
            case SDL_KEYDOWN: {
                // Held arrows repeat, so a piece can travel the board in one press; nothing else does.
                const Key k = keyOf(e.key.keysym.sym, e.key.keysym.mod);
                const bool arrow = k == Key::Left || k == Key::Right || k == Key::Up || k == Key::Down;
                if (e.key.repeat != 0 && !arrow) break;
                if (e.key.keysym.sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL) != 0) {
                    // The same request as closing the window, so it saves the same way.
                    quit_ = true;
                    simple(InputEvent::Kind::Quit, false, out);
                    break;
                }
                key(k, out);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // Pads already plugged in at start-up are reported this way too, so init need not
                // look for them. For this event, which is a device index, not the instance id used
                // on removal.
                if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(c);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // On removal, which is an instance id, so the pads are searched by that. One that
                // could not be opened is simply not found.
                for (auto it = pads_.begin(); it != pads_.end(); ++it)
                    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                        SDL_GameControllerClose(*it);
                        pads_.erase(it);
                        break;
                    }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
                key(buttonOf(e.cbutton.button), out);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Mouse events SDL makes from touches are skipped here as well as by the hint in
                // init, or a tap would count twice.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                float x = static_cast<float>(e.button.x), y = static_cast<float>(e.button.y);
                toPixels(x, y);
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                mouseDown_ = down;
                pointer(down ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp, x, y, 0, out);
                break;
            }
            case SDL_MOUSEMOTION: {
                // Like a finger, the mouse only moves a pointer while pressed.
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
                float x = static_cast<float>(e.motion.x), y = static_cast<float>(e.motion.y);
                toPixels(x, y);
                pointer(InputEvent::Kind::PointerMove, x, y, 0, out);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const bool down = e.type == SDL_FINGERDOWN;
                const int slot = fingerSlot(e.tfinger.fingerId, down);
                if (slot < 0) break;
                const SizeF px = pixelSize();
                // Touch positions come as fractions of the window, so they are scaled by the
                // output size directly: 0.5 across 1080 pixels is 540.
                const float x = e.tfinger.x * px.w, y = e.tfinger.y * px.h;
                InputEvent::Kind kind = InputEvent::Kind::PointerMove;
                if (down) kind = InputEvent::Kind::PointerDown;
                if (e.type == SDL_FINGERUP) {
                    kind = InputEvent::Kind::PointerUp;
                    // The slot is free for the next finger, but the local index is kept, so the
                    // lift carries the same pointer number as the press.
                    fingers_[static_cast<std::size_t>(slot)] = kNoFinger;
                }
                pointer(kind, x, y, slot, out);
                break;
            }
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        simple(InputEvent::Kind::Focus, true, out);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        simple(InputEvent::Kind::Focus, false, out);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        setPaused(true, out);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        setPaused(false, out);
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        simple(InputEvent::Kind::Expose, false, out);
                        break;
                    case SDL_WINDOWEVENT_MOVED:
                        noteWindowed();
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        noteWindowed();
                        const SizeF px = pixelSize();
                        // Resize carries the new size in x and y, in output pixels like the
                        // pointer positions.
                        pointer(InputEvent::Kind::Resize, px.w, px.h, 0, out);
                        break;
                    }
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                setPaused(true, out);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                setPaused(false, out);
                break;
            default:
                break;
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    bool videoUp_ = false;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlAudio> audio_;
    std::int64_t frequency_ = 1;
    int fps_ = 60;
    // Until the first beginFrame sets this, last_ and deadline_ mean nothing and no wait is made.
    bool started_ = false;
    std::int64_t last_ = 0;
    // When the last frame was due, which can be earlier than last_, when it began.
    std::int64_t deadline_ = 0;
    std::int64_t idleNs_ = 0;
    std::optional<SDL_Event> held_;  // the event that ended a sleep, first in the next poll
    bool quit_ = false;
    bool paused_ = false;
    bool mouseDown_ = false;
    ScreenInsets insets_;
    std::array<SDL_FingerID, kMaxFingers> fingers_{};
    std::string statePath_;
    WindowRect windowed_;
    bool managed_ = true;
    bool covering_ = false;
    bool padsUp_ = false;
    std::vector<SDL_GameController*> pads_;
};

}  // namespace

std::unique_ptr<Host> makeSdlHost(const SdlHostOptions& options) {
    auto host = std::make_unique<SdlHost>();
    // Dropping the host here runs its destructor, which releases whatever init had opened.
    if (!host->init(options)) return nullptr;
    return host;
}

}  // namespace plat
