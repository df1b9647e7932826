#pragma once
// The share sheet on a desktop. There is no system sheet to hand a picture to, so sharing keeps
// what the player would want from one: the picture is written to the cache folder, the text goes
// to the clipboard, and a notice (a toast) says so and offers to open the picture's folder —
// opened only when the player presses it.
#include <functional>
#include <string>
#include <vector>

namespace plat {

struct ShareRequest {
    std::string filePath;  // empty: text only
    std::string subject;
    std::string text;
    std::string targetPackage;  // empty: any application
};

class ShareSheet {
public:
    // Beyond this the "window" is not a real one (a broken backend or a hostile size).
    static constexpr int kMaxCaptureSide = 16384;
    static constexpr long long kMaxCapturePixels = 8192LL * 8192LL;

    // Writes the frame just drawn as a 24-bit RGB PNG at the window's pixel size, atomically, to
    // the cache folder under fileName (a plain name). A link already standing at that name is
    // replaced, never followed. Returns the file's path, or empty with a log line.
    static std::string captureScreen(const std::string& fileName);

    // Whether an application with that package name can receive a share. A desktop has none.
    static bool isAppInstalled(const std::string& packageName);

    // Returns at once; nothing is reported back to the caller.
    static void share(const ShareRequest& request);

    // Shows the notice instead of the toast and its "Open folder" button (tests); the action,
    // when given, is what the button runs. Null restores the toast.
    using NoticePresenter = std::function<void(const std::string& text, const std::string& actionLabel,
                                               std::function<void()> action)>;
    static void setNoticePresenter(NoticePresenter presenter);

    // Opens the folder of the last shared picture in the file manager.
    static bool openPictureFolder();

    // Every share handed over since the start or the last clear (tests).
    static const std::vector<ShareRequest>& shares();
    static void clearShares();
};

}  // namespace plat
