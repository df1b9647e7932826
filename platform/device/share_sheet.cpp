/*
 * Saves the drawn frame as a picture, and carries out a share by copying text to the clipboard and
 * raising a notice. A path from captureScreen() can go into a request for share(), which remembers
 * the picture's folder; openPictureFolder() has nothing to open before that. The notice goes to
 * the presenter if one is set, otherwise to a toast plus a button that is built on first use and
 * hidden once the toast ends. All of this runs on one static State.
 */
#include "platform/device/share_sheet.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <utility>

#include "platform/device/toasts.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/world.h"
#include "platform/store/data_folders.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace plat {
namespace {

struct State {
    ShareSheet::NoticePresenter presenter;
    std::vector<ShareRequest> shares;
    // Set only by a share that has a file path; a later text-only share leaves it as it was.
    std::string lastFolder;
    // The notice's button, over the toast; it lasts as long as the toast does.
    Ref<Object> noticeRoot;
    Ref<Text> noticeLabel;
    std::function<void()> noticeAction;
};

State& state() {
    static State s;
    return s;
}

// Just above the toast pill, in the same overlay order.
constexpr int kNoticeSortOrder = 2001;

void hideNotice() {
    State& s = state();
    if (Object* r = s.noticeRoot.get()) r->SetActive(false);
    // An empty action also marks the notice as down, so pumpNotice() has nothing more to do until
    // the next one.
    s.noticeAction = nullptr;
}

void pumpNotice() {
    if (Toasts::current().empty() && state().noticeAction) hideNotice();
}

void buildNotice(State& s) {
    World* w = World::current();
    // Without a world noticeRoot stays unset, and showNotice() then goes without the button.
    if (w == nullptr) return;
    Object* root = ui::overlayRoot(*w, "ShareNotice", kNoticeSortOrder, false);
    Object* pill = ui::rect(root, "OpenFolder", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}}, {0, 290}, {300, 76});
    ui::image(pill, "ui/pill", Color::fromHex("#2f6fd6f0"), true);
    Button* b = ui::button(pill);
    // The action is looked up at the press, so one listener serves every later notice. The local
    // copy is needed because hideNotice() clears the stored one.
    b->AddListener([] {
        // The action is taken before it runs: opening the folder hides the notice.
        std::function<void()> act = state().noticeAction;
        hideNotice();
        if (act) act();
    });
    Object* words = ui::rect(pill, "Text", ui::kStretch, {0, 2}, {-24, -12});
    s.noticeLabel = Ref<Text>(ui::text(words, "", 28, Color::white(), true));
    s.noticeRoot = Ref<Object>(root);
}

// The desktop's notice: the toast says what happened; the button, while it shows, opens the
// picture's folder.
void showNotice(const std::string& text, const std::string& label, std::function<void()> action) {
    // The toast has to come first: pumpNotice() hides the button as soon as it finds no toast
    // showing.
    Toasts::ShowLong(text);
    State& s = state();
    if (!action) {
        hideNotice();
        return;
    }
    if (!s.noticeRoot) buildNotice(s);
    if (!s.noticeRoot) return;
    if (Text* t = s.noticeLabel.get()) t->setText(label);
    s.noticeAction = std::move(action);
    s.noticeRoot->SetActive(true);
    MainThread::every(&pumpNotice);
}

// The name is appended to the cache folder, so a slash or ".." could lead out of it, and a zero
// byte would end the path early in C calls such as lstat.
bool plainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // "/tmp/a.png" gives "/tmp" and "a.png" gives ".". For "/a.png" the slash is at 0, so one
    // character is kept and the result is "/" rather than empty.
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

// file:// address of a local folder, with every byte outside the unreserved set escaped.
std::string fileUrl(const std::string& folder) {
    std::string out = "file://";
    // Read as unsigned so that bytes above 127 are valid for isalnum and print as exactly two hex
    // digits. A space becomes %20, which with its terminator fills the four bytes of buf.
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
    // Both limits are needed: 16384 x 16384 passes the side test but has 268435456 pixels, four
    // times the 67108864 allowed.
    if (w > kMaxCaptureSide || h > kMaxCaptureSide || w * h > kMaxCapturePixels) {
        Log::Warning("share: a window of " + std::to_string(w) + " x " + std::to_string(h) +
                     " pixels is too large to capture");
        return {};
    }
    const std::string path = cacheFolder() + "/" + fileName;
    struct stat st {};
    // lstat looks at the entry itself, not at what a link points to. The answer only decides the
    // log line; the capture goes ahead either way.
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
    // The subject stands in for a missing text. When both are empty the clipboard is not touched.
    const std::string& clip = request.text.empty() ? request.subject : request.text;
    const bool copied = !clip.empty() && Application::setClipboardText(clip);
    std::string notice;
    std::function<void()> action;
    std::string actionLabel;
    if (!request.filePath.empty()) {
        s.lastFolder = folderOf(request.filePath);
        notice = copied ? "Screenshot saved, text copied" : "Screenshot saved";
        actionLabel = "Open folder";
        action = [] { openPictureFolder(); };
    } else {
        notice = copied ? "Copied to the clipboard" : "Nothing could be copied";
    }
    Log::Info("share: " + notice + (request.filePath.empty() ? "" : " (" + request.filePath + ")"));
    // For a text-only share the label and action are both empty, which makes showNotice() hide a
    // button left over from an earlier picture.
    if (s.presenter)
        s.presenter(notice, actionLabel, std::move(action));
    else
        showNotice(notice, actionLabel, std::move(action));
}

void ShareSheet::setNoticePresenter(NoticePresenter presenter) { state().presenter = std::move(presenter); }

bool ShareSheet::openPictureFolder() {
    const std::string& folder = state().lastFolder;
    if (folder.empty()) return false;
    return Application::OpenURL(fileUrl(folder));
}

// This is the live list, not a copy, so it changes with the next share() or clearShares().
const std::vector<ShareRequest>& ShareSheet::shares() { return state().shares; }

void ShareSheet::clearShares() {
    state().shares.clear();
    // A notice still showing is left alone; its button then finds no folder and
    // openPictureFolder() returns false.
    state().lastFolder.clear();
}

}  // namespace plat
