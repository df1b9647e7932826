/*
 * Forwards requests to the attached host; with none attached, those that return a success flag
 * return false. A host that does not override the clipboard, size or capture methods gets the
 * ApplicationHost versions here, which also report failure, so a caller need only test the result.
 * The frame rate is kept in Time as well, so it can be set and read without a host.
 */
#include "platform/engine/application.h"

#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace plat {

void Application::setTargetFrameRate(int fps) {
    Time::targetFrameRate = fps;
    // attach() only stores the pointer, so a rate set before it is not passed on at that moment.
    if (host_) host_->setTargetFrameRate(fps);
}

int Application::targetFrameRate() { return Time::targetFrameRate; }

bool Application::OpenURL(const std::string& url) {
    Log::Info("OpenURL: " + url);
    if (!host_) return false;
    return host_->openUrl(url.c_str());
}

bool ApplicationHost::setClipboardText(const std::string&) {
    Log::Warning("clipboard: this host has no clipboard");
    return false;
}

bool ApplicationHost::windowPixelSize(int& width, int& height) {
    width = height = 0;
    return false;
}

bool ApplicationHost::captureFramePng(const std::string& path) {
    Log::Warning("capture: this host draws nothing to capture for " + path);
    return false;
}

bool Application::setClipboardText(const std::string& text) {
    if (!host_) {
        Log::Warning("clipboard: no host");
        return false;
    }
    return host_->setClipboardText(text);
}

void Application::requestRender() {
    if (host_) host_->requestRender();
}

bool Application::windowPixelSize(int& width, int& height) {
    // Zeroed first, so both are defined even if the call fails.
    width = height = 0;
    return host_ != nullptr && host_->windowPixelSize(width, height);
}

bool Application::captureFramePng(const std::string& path) {
    if (!host_) {
        Log::Warning("capture: no host for " + path);
        return false;
    }
    return host_->captureFramePng(path);
}

}  // namespace plat
