// The settings file: read when it is sound, built-in values for anything missing or mistyped, a
// log line naming the file either way, and the two addresses built from it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/device/settings.h"
#include "platform/engine/log.h"
#include "tests/support/run_game.h"

namespace {

// The temporary stream closes at the end of its statement, so the file is complete before the path
// is returned. A second call with the same directory replaces the earlier text.
std::string writeSettings(const std::string& dir, const std::string& text) {
    const std::string path = dir + "/settings.json";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

struct AppSettingsTest : ::testing::Test {
    std::string dir = testing_support::freshDir("settings");
    void SetUp() override {
        plat::Log::setEcho(false);
        // The tests look for log lines with Log::contains, so capture is on before any load and
        // the lines of an earlier test are cleared.
        plat::Log::setCapture(true);
        plat::Log::clearCaptured();
    }
    void TearDown() override { plat::Log::setCapture(false); }
};

TEST_F(AppSettingsTest, TheShippedFileGivesTheStoreAndPrivacyAddresses) {
    // This reads the real asset file, so changing its name or addresses means changing the
    // expectations below.
    const plat::AppSettings s = plat::AppSettings::load(std::string(PLENQUOR_SOURCE_ASSET_DIR) + "/settings.json");
    EXPECT_TRUE(plat::Log::contains("settings: read "));
    EXPECT_EQ(s.productName, "Plenquor");
    EXPECT_EQ(s.storePageUrl(), "https://play.google.com/store/apps/details?id=com.plenquor.game");
    EXPECT_EQ(s.privacyPolicyUrl(), "https://plenquor.example/privacy-policy");
    EXPECT_EQ(s.website, "https://plenquor.example/");
}

TEST_F(AppSettingsTest, MissingOrBrokenFilesFallBackToTheBuiltInValuesAndSaySo) {
    struct Case { const char* text; const char* logged; };
    // A null text stands for no file at all. The first broken text lacks its closing brace, and
    // its readable website entry is still not taken; "[1, 2]" is valid JSON but not an object.
    const Case cases[] = {
        {nullptr, "cannot be read"},
        {"{\"website\": \"https://x.example/\"", "is not a JSON object"},
        {"[1, 2]", "is not a JSON object"},
        {"", "is not a JSON object"},
    };
    // A default-constructed object supplies the expected values, so the test does not repeat them.
    const plat::AppSettings builtIn;
    for (const Case& c : cases) {
        // Three cases expect the same message, so a line left from the previous case could hide a
        // missing one.
        plat::Log::clearCaptured();
        const std::string path = c.text ? writeSettings(dir, c.text) : dir + "/absent.json";
        const plat::AppSettings s = plat::AppSettings::load(path);
        EXPECT_TRUE(plat::Log::contains(path)) << (c.text ? c.text : "(no file)");
        EXPECT_TRUE(plat::Log::contains(c.logged)) << (c.text ? c.text : "(no file)");
        EXPECT_EQ(s.website, builtIn.website);
        EXPECT_EQ(s.storePageUrl(), builtIn.storePageUrl());
    }
}

TEST_F(AppSettingsTest, EachGoodEntryIsTakenAndABadOneKeepsItsBuiltInValue) {
    // One entry has the wrong type, a number for packageId, and one is unknown. Neither the
    // website nor the privacy path brings a slash, so the one between them has to be added.
    const std::string path = writeSettings(dir, R"({"website": "https://maker.example", "privacyPolicyPath": "legal/privacy",
        "packageId": 42, "storeAppDetails": "https://store.example/app?lang=en", "extra": {"kept": true}})");
    const plat::AppSettings s = plat::AppSettings::load(path);
    EXPECT_TRUE(plat::Log::contains("\"packageId\" is not a text"));
    EXPECT_EQ(s.packageId, "com.plenquor.game");
    // One slash between the site and the path, whichever side brings it; an address with a
    // query already gets the id appended to it.
    EXPECT_EQ(s.privacyPolicyUrl(), "https://maker.example/legal/privacy");
    // The address already has "?lang=en", so the id follows with "&", and it is the built-in id
    // because 42 was refused.
    EXPECT_EQ(s.storePageUrl(), "https://store.example/app?lang=en&id=com.plenquor.game");
    // Entries without a field of their own stay readable through raw.
    EXPECT_TRUE(s.raw["extra"]["kept"].get<bool>());
}

}  // namespace
