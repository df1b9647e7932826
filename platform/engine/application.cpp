#include "platform/engine/application.h"

#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace plat {

void Application::setTargetFrameRate(int fps) {
    Time::targetFrameRate = fps;
    if (host_) host_->setTargetFrameRate(fps);
}

int Application::targetFrameRate() { return Time::targetFrameRate; }

bool Application::OpenURL(const std::string& url) {
    Log::Info("OpenURL: " + url);
    if (!host_) return false;
    return host_->openUrl(url.c_str());
}

}  // namespace plat
