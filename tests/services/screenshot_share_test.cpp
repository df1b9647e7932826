// The screenshot share buttons in their three modes, each pressed as a player would, on a
// headless window whose frame is captured after it is drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/backends/headless/headless_host.h"
#include "platform/device/share_sheet.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/loop/runner.h"
#include "platform/online/analytics.h"
#include "platform/store/data_folders.h"
#include "platform/ui/button.h"
#include "services/native_android_screenshot_sharing.h"
#include "tests/platform/store/scratch_folder.h"

namespace {

// Needs a host and a runner, not just a world, because the picture is taken from a drawn frame.
// The data folder is set first, so files land in the scratch folder.
struct ScreenshotShare : ::testing::Test {
    void SetUp() override {
        plat::setDataFolder(dir.path());
        host = std::make_unique<plat::HeadlessHost>(plat::HeadlessOptions{});
        runner = std::make_unique<plat::Runner>(*host, world);
        plat::ShareSheet::clearShares();
        // Swallows notices and never calls the function passed with them.
        plat::ShareSheet::setNoticePresenter([](const std::string&, const std::string&, std::function<void()>) {});
    }
    void TearDown() override {
        // The runner was built on the host, so it goes first.
        runner.reset();
        host.reset();
        plat::ShareSheet::setNoticePresenter(nullptr);
        plat::ShareSheet::clearShares();
        plat::setDataFolder("");
    }
    // The button is added to the same object because the sharing component looks for it there at
    // Start. Run one frame after this before calling press(), which goes through shareButton.
    NativeAndroidScreenshotSharing* button(const char* name, ShareMedia mode, const char* subject) {
        plat::Object* o = world.CreateObject(name);
        o->AddComponent<plat::Button>();
        auto* s = o->AddComponent<NativeAndroidScreenshotSharing>();
        s->shareOn = mode;
        s->shareSubject = subject;
        return s;
    }
    void press(NativeAndroidScreenshotSharing* s) {
        s->shareButton->Click();
        runner->frame();  // the press, then the capture at the end of this frame
        runner->frame();
    }
    // Declared first and so destroyed last, after everything that may write into it.
    plat::test::ScratchFolder dir;
    plat::test::LogCapture log;
    plat::World world;
    std::unique_ptr<plat::HeadlessHost> host;
    std::unique_ptr<plat::Runner> runner;
};

TEST_F(ScreenshotShare, GeneralWhatsappAndInviteEachShareWhatTheirButtonSays) {
    auto* general = button("General", ShareMedia::General, "Plenquor");
    auto* whatsapp = button("Whatsapp", ShareMedia::Whatsapp, "Plenquor");
    auto* invite = button("Invite", ShareMedia::Invite, "Plenquor");
    runner->frame();  // Start: each finds its button
    // All three modes write to this one path.
    const std::string picture = plat::cacheFolder() + "/Plenquoru.png";

    press(general);
    ASSERT_EQ(plat::ShareSheet::shares().size(), 1u);
    // Copied, so the checks don't depend on the list that later presses extend.
    const plat::ShareRequest g = plat::ShareSheet::shares()[0];
    EXPECT_EQ(g.filePath, picture);
    EXPECT_EQ(g.subject, "Plenquor");
    EXPECT_EQ(g.text, "https://play.google.com/store/apps/details?id=com.plenquor.game") << "only the store page";
    EXPECT_EQ(general->screenshotName, "Plenquoru.png");
    // The message field is filled in, yet the text shared above is only the store page.
    EXPECT_EQ(general->shareMessage,
              "I Want to Play Plenquor With You! Please Install From \nAndroid:  \nStart Game.\nBelieve me This is "
              "Awesome Game!");

    // Without this, the file left by the first press would satisfy the existence check below.
    std::filesystem::remove(picture);
    press(whatsapp);
    EXPECT_EQ(plat::ShareSheet::shares().size(), 1u) << "no such application on a desktop: nothing shared";
    EXPECT_TRUE(std::filesystem::exists(picture)) << "the picture is written in every mode";
    EXPECT_TRUE(plat::Log::contains("share: no application \"com.whatsapp\""));

    press(invite);
    ASSERT_EQ(plat::ShareSheet::shares().size(), 2u);
    // Index 1, because the Whatsapp press added nothing to the list.
    const plat::ShareRequest i = plat::ShareSheet::shares()[1];
    EXPECT_TRUE(i.filePath.empty()) << "an invitation carries no picture";
    // Built from the button's subject: "Plenquor" becomes "Invitation for Plenquor :".
    EXPECT_EQ(i.subject, "Invitation for Plenquor :");
    EXPECT_EQ(i.text, "Let's play together! Use my referrer Code: \n& Download from :-");
    EXPECT_EQ(general->shareSubject, "Plenquor") << "each button keeps its own fields";

    // Pressed again after the invitation, General must still send its plain subject, which shows
    // that the invitation's wording did not leak into another button.
    press(general);
    EXPECT_EQ(plat::ShareSheet::shares().back().subject, "Plenquor");
}

}  // namespace
