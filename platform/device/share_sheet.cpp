#include "platform/device/share_sheet.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <utility>

#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/store/data_folders.h"

namespace plat {
namespace {

struct State {
    ShareSheet::NoticePresenter presenter;
    std::vector<ShareRequest> shares;
    std::string lastFolder;
};

State& state() {
    static State s;
    return s;
}

bool plainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

// file:// address of a local folder, with every byte outside the unreserved set escaped.
std::string fileUrl(const std::string& folder) {
    std::string out = "file://";
    for (unsigned char c : folder) {
        if (std::isalnum(c) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

}  // namespace

std::string ShareSheet::captureScreen(const std::string& fileName) {
    if (!plainFileName(fileName)) {
        Log::Error("share: \"" + fileName + "\" is not a plain file name; nothing captured");
        return {};
    }
    int wi = 0, hi = 0;
    if (!Application::windowPixelSize(wi, hi)) {
        Log::Error("share: no window to capture");
        return {};
    }
    const long long w = wi, h = hi;
    if (w < 1 || h < 1) {
        Log::Warning("share: the window is " + std::to_string(w) + " x " + std::to_string(h) +
                     " pixels; nothing captured");
        return {};
    }
    if (w > kMaxCaptureSide || h > kMaxCaptureSide || w * h > kMaxCapturePixels) {
        Log::Warning("share: a window of " + std::to_string(w) + " x " + std::to_string(h) +
                     " pixels is too large to capture");
        return {};
    }
    const std::string path = cacheFolder() + "/" + fileName;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        Log::Warning("share: " + path + " was not a plain file; it is replaced, not followed");
    if (!Application::captureFramePng(path)) {
        Log::Error("share: the screenshot could not be written to " + path);
        return {};
    }
    return path;
}

bool ShareSheet::isAppInstalled(const std::string& packageName) {
    Log::Info("share: no application \"" + packageName + "\" on this computer");
    return false;
}

void ShareSheet::share(const ShareRequest& request) {
    State& s = state();
    s.shares.push_back(request);
    const std::string& clip = request.text.empty() ? request.subject : request.text;
    const bool copied = !clip.empty() && Application::setClipboardText(clip);
    std::string notice;
    std::function<void()> action;
    std::string actionLabel;
    if (!request.filePath.empty()) {
        s.lastFolder = folderOf(request.filePath);
        notice = copied ? "Screenshot saved, text copied to the clipboard" : "Screenshot saved";
        actionLabel = "Open folder";
        action = [] { openPictureFolder(); };
    } else {
        notice = copied ? "Copied to the clipboard" : "Nothing could be copied";
    }
    Log::Info("share: " + notice + (request.filePath.empty() ? "" : " (" + request.filePath + ")"));
    if (s.presenter) {
        s.presenter(notice, actionLabel, std::move(action));
    } else {
        Log::Warning("share: no notice presenter; the player is not told");
    }
}

void ShareSheet::setNoticePresenter(NoticePresenter presenter) { state().presenter = std::move(presenter); }

bool ShareSheet::openPictureFolder() {
    const std::string& folder = state().lastFolder;
    if (folder.empty()) return false;
    return Application::OpenURL(fileUrl(folder));
}

const std::vector<ShareRequest>& ShareSheet::shares() { return state().shares; }

void ShareSheet::clearShares() {
    state().shares.clear();
    state().lastFolder.clear();
}

}  // namespace plat
