#pragma once
// The host for tests and scripted runs: no window, a fixed frame time, input pushed by a driver,
// silent audio, and a software picture only when one is asked for. Video is never started for a
// run that takes no picture, so such a run starts in a few milliseconds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/headless/silent_audio.h"
#include "platform/loop/host.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace plat {

class SdlRenderer;

struct HeadlessOptions {
    std::string assetDir;
    std::int64_t frameNs = 10'000'000;  // 1/100 s
    int renderWidth = 540;              // off-screen target, pixels
    int renderHeight = 960;
    std::string boldFont;     // empty: the default Quicksand Bold
    std::string regularFont;  // empty: the default Quicksand Medium
    float dpi = 160;  // 0 acts as a display that does not report it
    ScreenInsets safeInsets;
    RuntimePlatform platform = RuntimePlatform::Desktop;
};

class HeadlessHost final : public Host {
  public:
    explicit HeadlessHost(const HeadlessOptions& options);
    ~HeadlessHost() override;
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Queues an event for the next pollEvents; a Quit event makes that call return false.
    void push(const InputEvent& event);
    // The frames from now until one is drawn say wantsRender() (a picture is wanted).
    void requestRender() override;
    void setFrameNs(std::int64_t ns) { frameNs_ = ns; }

    bool pollEvents(std::vector<InputEvent>& out) override;  // replaces out with the queued events
    std::int64_t beginFrame() override;                      // 0 for the first, then the fixed time
    void setTargetFrameRate(int fps) override { targetFps_ = fps; }
    bool wantsRender() const override;
    RenderBackend& renderer() override;
    AudioBackend& audio() override { return audio_; }
    bool openUrl(const char* url) override;
    bool setClipboardText(const std::string& text) override;
    // What the game put on the clipboard, in the order it was put there.
    const std::vector<std::string>& clipboardTexts() const { return clipboard_; }
    float dpi() const override { return dpi_; }
    ScreenInsets safeInsets() const override { return insets_; }
    RuntimePlatform platform() const override { return platform_; }

    SilentAudio& silentAudio() { return audio_; }
    SdlRenderer& sdlRenderer() { return *renderer_; }
    std::int64_t frames() const { return frames_; }
    int targetFrameRate() const { return targetFps_; }
    const std::vector<std::string>& openedUrls() const { return urls_; }
    // Whether the software target exists yet (it is made when something is first drawn).
    bool renderTargetMade() const;

  private:
    SDL_Renderer* makeTarget();

    std::int64_t frameNs_;
    float dpi_;
    ScreenInsets insets_;
    RuntimePlatform platform_;
    int width_, height_;
    std::vector<InputEvent> queue_;
    bool quit_ = false;
    bool renderWanted_ = false;
    std::uint64_t submitsAtRequest_ = 0;
    std::int64_t frames_ = 0;
    int targetFps_ = 60;
    std::vector<std::string> urls_;
    std::vector<std::string> clipboard_;
    SilentAudio audio_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* target_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;  // goes before target_ and surface_
};

std::unique_ptr<HeadlessHost> makeHeadlessHost(const HeadlessOptions& options);

}  // namespace plat
