// Reduced motion, on the real binary: the Settings switch stores it, and with it the splash is
// a greeting, not a wait, and a panel's animation ends at once.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/run_game.h"

using namespace testing_support;
using Json = nlohmann::json;

namespace {

// Makes one complete run in a fresh folder and returns its closing dump, so two calls share no
// stored settings. The script must end with a newline, as the dump line is appended directly. A
// bad exit code is recorded without stopping the caller, and an unreadable dump comes back
// discarded.
Json runAndDump(const std::string& name, const std::string& script) {
    const std::string dir = freshDir(name);
    const RunResult r = runHeadless(script + "dump " + dir + "/d.json\n", dir, "--seed 3");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return Json::parse(readAll(dir + "/d.json"), nullptr, false);
}

TEST(ReducedMotion, ShortensTheSplash) {
    const Json full = runAndDump("motion-full", "wait 0.7\n");
    // 0.7 s falls well inside the normal 3 s splash, so the same wait separates the two starts.
    const Json reduced = runAndDump("motion-reduced", "pref ReducedMotion int 1\nwait 0.7\n");
    EXPECT_TRUE(full["panels"].value("/SplashCanvas/Splash", false)) << "a normal start still greets for 3 s";
    // Each default is the failing answer, so a panel missing from the dump cannot pass.
    EXPECT_FALSE(reduced["panels"].value("/SplashCanvas/Splash", true));
    EXPECT_TRUE(reduced["panels"].value("/HomeCanvas/Home", false));
}

TEST(ReducedMotion, TheSettingsSwitchFlipsTheStoredSetting) {
    const std::string open = "wait 3.2\nclick /HomeCanvas/Home/SettingsButton\nwait 1\n";
    const Json once = runAndDump("motion-on", open + "click /PopupCanvas/Settings/Card/MotionButton\nframes 2\n");
    EXPECT_EQ(once["prefs"].value("ReducedMotion", 0), 1);
    // Both clicks belong to one run, because a second call would start from a fresh folder.
    const Json twice = runAndDump("motion-off", open + "click /PopupCanvas/Settings/Card/MotionButton\nframes 2\n"
                                                       "click /PopupCanvas/Settings/Card/MotionButton\nframes 2\n");
    EXPECT_EQ(twice["prefs"].value("ReducedMotion", 1), 0);
}

}  // namespace
