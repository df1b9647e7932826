/*
 * Plays the part of a window for runs driven by code: push fills a queue, pollEvents hands it over
 * and beginFrame reports a fixed time, so the frame times do not depend on the clock. Opened links
 * and clipboard texts are only recorded. The constructor gives the renderer a callback instead of
 * a finished target, and wantsRender compares the renderer's submit count with the one noted by
 * requestRender to tell whether the wanted picture has been drawn.
 */
#include "platform/backends/headless/headless_host.h"

#include <SDL.h>

#include "platform/backends/sdl/sdl_renderer.h"
#include "platform/engine/log.h"

namespace plat {

// A width or height of 0 or less falls back to 540 or 960.
HeadlessHost::HeadlessHost(const HeadlessOptions& options)
    : frameNs_(options.frameNs),
      dpi_(options.dpi),
      insets_(options.safeInsets),
      platform_(options.platform),
      width_(options.renderWidth > 0 ? options.renderWidth : 540),
      height_(options.renderHeight > 0 ? options.renderHeight : 960) {
    SdlRendererOptions ro;
    ro.assetDir = options.assetDir;
    if (!options.boldFont.empty()) ro.boldFont = options.boldFont;
    if (!options.regularFont.empty()) ro.regularFont = options.regularFont;
    renderer_ = std::make_unique<SdlRenderer>(
        ro, SizeF{static_cast<float>(width_), static_cast<float>(height_)}, [this] { return makeTarget(); });
    queue_.reserve(16);
}

HeadlessHost::~HeadlessHost() {
    renderer_.reset();
    if (target_ != nullptr) SDL_DestroyRenderer(target_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

// The software renderer draws into a plain surface: it needs neither SDL video nor a display,
// and its pixels are the same on every run.
SDL_Renderer* HeadlessHost::makeTarget() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ == nullptr) {
        Log::Error(std::string("headless: cannot make the picture (") + SDL_GetError() + ")");
        return nullptr;
    }
    target_ = SDL_CreateSoftwareRenderer(surface_);
    if (target_ == nullptr) {
        Log::Error(std::string("headless: cannot make the software renderer (") + SDL_GetError() + ")");
        // Both pointers are null again after a failure, so the destructor does not free the
        // surface a second time.
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    return target_;
}

bool HeadlessHost::renderTargetMade() const {
    return target_ != nullptr;
}

void HeadlessHost::push(const InputEvent& event) {
    queue_.push_back(event);
}

void HeadlessHost::requestRender() {
    renderWanted_ = true;
    submitsAtRequest_ = renderer_->submitCount();
}

bool HeadlessHost::wantsRender() const {
    // Asked for at count 7, a picture is wanted while the count stays 7 and no longer once it is
    // 8; the next beginFrame then clears the flag.
    return renderWanted_ && renderer_->submitCount() == submitsAtRequest_;
}

bool HeadlessHost::pollEvents(std::vector<InputEvent>& out) {
    out.clear();
    if (quit_) return false;
    // The swap also gives the queue out's emptied buffer, so its memory is used again.
    out.swap(queue_);
    for (const InputEvent& e : out)
        if (e.kind == InputEvent::Kind::Quit) quit_ = true;
    return !quit_;
}

std::int64_t HeadlessHost::beginFrame() {
    if (renderWanted_ && renderer_->submitCount() != submitsAtRequest_) renderWanted_ = false;
    return frames_++ == 0 ? 0 : frameNs_;
}

RenderBackend& HeadlessHost::renderer() {
    return *renderer_;
}

bool HeadlessHost::openUrl(const char* url) {
    urls_.emplace_back(url != nullptr ? url : "");
    return true;
}

bool HeadlessHost::setClipboardText(const std::string& text) {
    clipboard_.push_back(text);
    return true;
}

std::unique_ptr<HeadlessHost> makeHeadlessHost(const HeadlessOptions& options) {
    return std::make_unique<HeadlessHost>(options);
}

}  // namespace plat
