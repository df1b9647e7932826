/*
 * Takes screenshots and shares them through ShareSheet under two kinds of host. The fixture's
 * headless host renders a frame, so the PNG, the clipboard and the opened addresses can be
 * inspected; a hand-written host only reports a window size, to see which sizes are let through.
 * The share list, the notice presenter, the data folder and the attached host outlive a test, so
 * what one test sets has to be undone before the next.
 */
#include "platform/device/share_sheet.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/backends/headless/headless_host.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/loop/runner.h"
#include "platform/store/data_folders.h"
#include "tests/platform/store/scratch_folder.h"

namespace plat {
namespace {

// What an independent decoder (zlib and struct in Python) makes of a PNG.
std::string pngInfo(const std::string& path) {
    const std::string cmd = "python3 " PLENQUOR_TEST_DIR "/tools/png_info.py '" + path + "'";
    // The stream is closed with pclose, which also waits for the script to end, on each way out of
    // the function; a null stream is never passed to it.
    std::unique_ptr<FILE, int (*)(FILE*)> p(::popen(cmd.c_str(), "r"), ::pclose);
    if (!p) return "no python";
    char buf[128] = {0};
    if (std::fgets(buf, sizeof buf, p.get()) == nullptr) return "no output";
    std::string s = buf;
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

struct ShareSheetFixture : ::testing::Test {
    void SetUp() override {
        setDataFolder(dir.path());
        HeadlessOptions o;
        o.renderWidth = 300;
        o.renderHeight = 500;
        host = std::make_unique<HeadlessHost>(o);
        runner = std::make_unique<Runner>(*host, world);
        // The share list is static, and the sharing test expects exactly two entries in it.
        ShareSheet::clearShares();
    }
    void TearDown() override {
        // The runner was built on *host, so it goes first.
        runner.reset();
        host.reset();
        // The sharing test's presenter holds references to that test's locals, which are already
        // gone here, so it must not stay installed.
        ShareSheet::setNoticePresenter(nullptr);
        ShareSheet::clearShares();
        setDataFolder("");
    }
    void drawOneFrame() {
        host->requestRender();
        runner->frame();
    }
    test::ScratchFolder dir;
    test::LogCapture log;
    World world;
    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<Runner> runner;
};

TEST_F(ShareSheetFixture, TheScreenshotIsAnRgbPngOfTheWindowsPixelSizeInTheCacheFolder) {
    drawOneFrame();
    const std::string path = ShareSheet::captureScreen("Plenquoru.png");
    ASSERT_EQ(path, cacheFolder() + "/Plenquoru.png");
    EXPECT_EQ(pngInfo(path), "300 500 2 8 1") << "width height colour-type(2 = RGB, no alpha) depth whole";
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(ShareSheetFixture, ALinkAtThePicturesNameIsReplacedNotFollowed) {
    const std::string victim = dir.file("victim.txt");
    test::spill(victim, "precious");
    // The link is planted at the exact path captureScreen will write, so following it would
    // overwrite victim.txt.
    std::filesystem::create_symlink(victim, cacheFolder() + "/Plenquoru.png");
    drawOneFrame();
    const std::string path = ShareSheet::captureScreen("Plenquoru.png");
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(test::slurp(victim), "precious");
    struct stat st {};
    // lstat looks at the name itself; stat would follow a surviving link and report the regular
    // file behind it.
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_TRUE(Log::contains("was not a plain file; it is replaced, not followed"));
}

TEST_F(ShareSheetFixture, OnlyAPlainFileNameIsWritten) {
    drawOneFrame();
    // A step up, an empty name, a bare parent folder and a subfolder must each give an empty path.
    // A frame is drawn first, so a missing picture can't be the reason for the refusal.
    for (const char* bad : {"../escape.png", "", "..", "a/b.png"}) {
        EXPECT_EQ(ShareSheet::captureScreen(bad), "") << bad;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/escape.png"));
}

TEST_F(ShareSheetFixture, SharingCopiesTheTextAndOffersThePicturesFolderOnlyWhenPressed) {
    std::string notice, label;
    std::function<void()> action;
    // Keeps the action instead of running it, so the test decides when the button is pressed.
    ShareSheet::setNoticePresenter([&](const std::string& t, const std::string& l, std::function<void()> a) {
        notice = t;
        label = l;
        action = std::move(a);
    });
    drawOneFrame();
    const std::string path = ShareSheet::captureScreen("Plenquoru.png");
    // The third field is what lands on the clipboard; the single entry shows that the path and the
    // subject are not copied as well.
    ShareSheet::share({path, "Subject", "https://store.example/details?id=x", ""});
    ASSERT_EQ(host->clipboardTexts().size(), 1u);
    EXPECT_EQ(host->clipboardTexts()[0], "https://store.example/details?id=x");
    EXPECT_EQ(notice, "Screenshot saved, text copied");
    EXPECT_EQ(label, "Open folder");
    EXPECT_TRUE(host->openedUrls().empty()) << "nothing opens before the player presses";
    ASSERT_TRUE(action);
    action();
    ASSERT_EQ(host->openedUrls().size(), 1u);
    EXPECT_EQ(host->openedUrls()[0], "file://" + cacheFolder());

    // Without a picture there is no folder to offer, so the label is empty and the notice changes;
    // the line break inside the text must survive the copy.
    ShareSheet::share({"", "Plenquoru ", "Plenquor Puzzle Game \n 42", ""});
    EXPECT_EQ(host->clipboardTexts().back(), "Plenquor Puzzle Game \n 42");
    EXPECT_EQ(notice, "Copied to the clipboard");
    EXPECT_TRUE(label.empty());
    EXPECT_EQ(ShareSheet::shares().size(), 2u);
}

TEST_F(ShareSheetFixture, ADesktopHasNoOtherApplicationToShareTo) {
    EXPECT_FALSE(ShareSheet::isAppInstalled("com.whatsapp"));
    EXPECT_TRUE(Log::contains("no application \"com.whatsapp\""));
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

// A window whose size the test chooses; a capture that reaches it is counted.
struct SizedRenderer : RenderBackend {
    SizeF size;
    int captures = 0;
    SizeF outputSize() const override { return size; }
    SpriteId sprite(std::string_view) override { return -1; }
    SizeF spriteSize(SpriteId) const override { return {}; }
    TextId createText() override { return 0; }
    void destroyText(TextId) override {}
    SizeF setText(TextId, std::string_view, const TextStyle&) override { return {}; }
    TextureId loadTexture(const std::string&) override { return -1; }
    void releaseTexture(TextureId) override {}
    void submit(const DrawList&) override {}
    // Reports success without writing a file, so the test is about the size check alone.
    bool capturePng(const std::string&) override { return ++captures, true; }
};

struct NullAudio : AudioBackend {
    ClipId load(const std::string&) override { return -1; }
    void playOneShot(ClipId, float) override {}
    void playMusic(ClipId, bool, float) override {}
    void stopMusic() override {}
    void setMusicVolume(float) override {}
    bool musicPlaying() const override { return false; }
};

struct SizedHost : Host {
    SizedRenderer r;
    NullAudio a;
    bool pollEvents(std::vector<InputEvent>&) override { return true; }
    std::int64_t beginFrame() override { return 0; }
    void setTargetFrameRate(int) override {}
    bool wantsRender() const override { return true; }
    RenderBackend& renderer() override { return r; }
    AudioBackend& audio() override { return a; }
    bool openUrl(const char*) override { return false; }
    float dpi() const override { return 96; }
};

TEST(ShareSheetWindowSize, AnEmptyOrAbsurdWindowIsNotCaptured) {
    test::ScratchFolder dir;
    test::LogCapture log;
    setDataFolder(dir.path());
    SizedHost host;
    Application::attach(&host);
    // 20000 x 100 is 2,000,000 pixels, fewer than the 3,686,400 of the accepted 2560 x 1440, so a
    // limit on the area alone would not refuse it; the long side has to count too.
    const struct {
        SizeF size;
        bool captured;
    } cases[] = {{{0, 0}, false},     {{800, 0}, false},        {{-5, 600}, false}, {{20000, 100}, false},
                 {{9000, 9000}, false}, {{1, 1}, true},         {{2560, 1440}, true}};
    int expected = 0;
    for (const auto& c : cases) {
        host.r.size = c.size;
        const bool got = !ShareSheet::captureScreen("Plenquoru.png").empty();
        EXPECT_EQ(got, c.captured) << c.size.w << " x " << c.size.h;
        expected += c.captured ? 1 : 0;
    }
    EXPECT_EQ(host.r.captures, expected) << "a refused size never reaches the renderer";
    EXPECT_TRUE(Log::contains("pixels; nothing captured"));
    EXPECT_TRUE(Log::contains("pixels is too large to capture"));
    // The attached pointer refers to the local host, so it is withdrawn before that host is
    // destroyed.
    Application::attach(nullptr);
    setDataFolder("");
}

}  // namespace
}  // namespace plat
