/*
 * Drives the RemoteConfig component in a bare world against a loopback server and judges it by its
 * log lines, its three number fields and the allowance it passes on. A test first installs a
 * service for one server path through the component's static hook, then adds the component, then
 * runs frames until an expected line is logged. What the component logged is read back from the
 * captured log, so the order of lines is part of what is checked. The hooks and the instance are
 * static, so the fixture sets them up and clears them around each test.
 */
#include "services/remote_config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/engine/log.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "tests/platform/engine/engine_test_support.h"
#include "tests/platform/online/loopback_server.h"
#include "tests/platform/online/online_test_support.h"
#include "tests/platform/store/scratch_folder.h"

namespace {

using onlinetest::LoopbackServer;

// The log lines the component itself writes, in order (the service's own lines left out).
std::vector<std::string> componentLines() {
    std::vector<std::string> out;
    // rfind with position 0 can match only at the start, so this is a prefix test: a line that
    // merely mentions "settings:" further on is kept.
    for (const auto& l : plat::Log::captured())
        if (l.text.rfind("remote config:", 0) != 0 && l.text.rfind("settings:", 0) != 0) out.push_back(l.text);
    return out;
}

struct RemoteConfigComponent : ::testing::Test {
    void SetUp() override {
        enginetest::resetTime();
        // A leftover instance would make the next component count as a second copy, which destroys
        // itself.
        RemoteConfig::Instance.reset();
        RemoteConfig::applyRotationAllowance = [this](int n) { granted.push_back(n); };
    }
    // Both hooks capture this fixture and are static, so they would outlive it and point at a dead
    // object if they were not cleared here.
    void TearDown() override {
        RemoteConfig::service = nullptr;
        RemoteConfig::applyRotationAllowance = nullptr;
        RemoteConfig::Instance.reset();
        plat::MainThread::clear();
    }
    // Call this before make(). The hook looks up svc when it is called, not when it is installed.
    // totalMs limits the whole request, so tests on a silent path pass a small value to get their
    // failure soon.
    void useServer(const std::string& path, long totalMs = 2000) {
        plat::RemoteConfigOptions o;
        o.url = server.url(path);
        o.caFile = server.certFile();
        o.limits.totalMs = totalMs;
        svc = std::make_unique<plat::RemoteConfigService>(http, o);
        RemoteConfig::service = [this] { return svc.get(); };
    }
    RemoteConfig* make() {
        plat::Object* o = world.CreateObject("RemoteConfig");
        return o->AddComponent<RemoteConfig>();
    }
    // Frames until the component has logged `line` (or five seconds pass).
    bool runUntilLogged(const std::string& line) {
        return onlinetest::pumpUntil([&] {
            world.runFrame(enginetest::kFrame);
            const auto lines = componentLines();
            // Compares by prefix, so a caller can leave out the part that varies, such as the
            // fetch time.
            return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(line, 0) == 0; });
        });
    }

    // Members are destroyed from the last to the first: world goes before svc, and svc before the
    // http client it was built with. granted goes before world, one more reason to drop the
    // allowance callback in TearDown.
    plat::test::LogCapture log;
    LoopbackServer server;
    plat::HttpClient http;
    std::unique_ptr<plat::RemoteConfigService> svc;
    plat::World world;
    std::vector<int> granted;
};

TEST_F(RemoteConfigComponent, GoodValuesArriveWithEveryLineInOrderAndResetTheAllowance) {
    ASSERT_TRUE(server.ok());
    useServer("/good");
    RemoteConfig* rc = make();
    // Read before any frame has run, these are the defaults 3, 0 and 1. The served values 5, 1 and
    // 0 differ in every field, so the later checks can't pass on defaults.
    EXPECT_EQ(rc->number_of_rotates_per_ad, 3);
    EXPECT_EQ(rc->banner_ad, 0);
    EXPECT_EQ(rc->native_ad, 1);
    ASSERT_TRUE(runUntilLogged("Remote data loaded and ready"));
    const auto lines = componentLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "RemoteConfig configured and ready!");
    EXPECT_EQ(lines[1], "Fetching data...");
    EXPECT_EQ(lines[2], "Fetch completed successfully!");
    // The line ends with a changing time, so only the "20" that begins the year and the last six
    // characters, " UTC).", are compared.
    EXPECT_EQ(lines[3].rfind("Remote data loaded and ready (last fetch time 20", 0), 0u) << lines[3];
    EXPECT_EQ(lines[3].substr(lines[3].size() - 6), " UTC).");
    EXPECT_EQ(rc->number_of_rotates_per_ad, 5);
    EXPECT_EQ(rc->banner_ad, 1);
    EXPECT_EQ(rc->native_ad, 0);
    // One entry means the allowance was handed on exactly once.
    EXPECT_EQ(granted, std::vector<int>{5});
    EXPECT_TRUE(rc->initialized);
    EXPECT_EQ(server.hits(), 1);
}

struct FailureCase {
    const char* name;
    const char* path;
    std::vector<std::string> after;  // the lines after "Fetching data..."
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

struct RemoteConfigFailures : RemoteConfigComponent, ::testing::WithParamInterface<FailureCase> {};

TEST_P(RemoteConfigFailures, LeaveTheDefaultsAndSayWhat) {
    ASSERT_TRUE(server.ok());
    useServer(GetParam().path, 400);
    RemoteConfig* rc = make();
    ASSERT_TRUE(runUntilLogged("Fetch encountered an error."));
    // The wait stops at the error line; these extra frames let a reason line follow, or show that
    // none does, before the lines are counted.
    for (int i = 0; i < 5; ++i) world.runFrame(enginetest::kFrame);
    auto lines = componentLines();
    // Guards the erase below, which would run past the end with fewer than two lines.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "Fetching data...");
    lines.erase(lines.begin(), lines.begin() + 2);
    // The counts must match before the loop indexes both lists with the same i.
    ASSERT_EQ(lines.size(), GetParam().after.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(GetParam().after[i], 0), 0u) << lines[i];
    EXPECT_EQ(rc->number_of_rotates_per_ad, 3);
    EXPECT_EQ(rc->banner_ad, 0);
    EXPECT_EQ(rc->native_ad, 1);
    EXPECT_TRUE(granted.empty()) << "nothing activated, so the game's allowance is left alone";
}

INSTANTIATE_TEST_SUITE_P(
    Server, RemoteConfigFailures,
    ::testing::Values(FailureCase{"NoAnswer", "/silent", {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
                      FailureCase{"Error500", "/500", {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
                      FailureCase{"Throttled", "/429", {"Fetch encountered an error.", "Fetch throttled until 20"}},
                      FailureCase{"Invalid", "/garbage", {"Fetch encountered an error."}}),
    [](const ::testing::TestParamInfo<FailureCase>& i) { return std::string(i.param.name); });

TEST_F(RemoteConfigComponent, NoServiceMeansTheDependencyErrorAndNoFetch) {
    plat::RemoteConfigOptions none;  // no address configured
    svc = std::make_unique<plat::RemoteConfigService>(http, none);
    RemoteConfig::service = [this] { return svc.get(); };
    RemoteConfig* rc = make();
    for (int i = 0; i < 5; ++i) world.runFrame(enginetest::kFrame);
    // Comparing the whole list also proves that "Fetching data..." was not logged.
    EXPECT_EQ(componentLines(),
              std::vector<std::string>{"Could not resolve all RemoteConfig dependencies: unavailable (no server address)"});
    EXPECT_EQ(rc->dependencyStatus, plat::RemoteDependency::NoAddress);
    EXPECT_FALSE(rc->initialized);
    EXPECT_EQ(rc->number_of_rotates_per_ad, 3);
}

TEST_F(RemoteConfigComponent, ASecondCopyDestroysItselfAndFetchesNothing) {
    ASSERT_TRUE(server.ok());
    useServer("/good");
    RemoteConfig* first = make();
    plat::Object* second = world.CreateObject("RemoteConfig (2)");
    second->AddComponent<RemoteConfig>();
    ASSERT_TRUE(runUntilLogged("Remote data loaded and ready"));
    EXPECT_EQ(RemoteConfig::Instance.get(), first);
    // The lookup by name shows that the whole object is gone, not just its component.
    EXPECT_EQ(world.Find("RemoteConfig (2)"), nullptr);
    EXPECT_EQ(server.hits(), 1);
}

TEST_F(RemoteConfigComponent, DestroyedWhileTheFetchIsPendingTouchesNothing) {
    ASSERT_TRUE(server.ok());
    useServer("/silent", 300);
    RemoteConfig* rc = make();
    ASSERT_TRUE(runUntilLogged("Fetching data..."));
    world.Destroy(rc->gameObject());
    // rc must not be used from here on.
    world.runFrame(enginetest::kFrame);
    // The condition is always false, so this pumps for the full 600 ms. The request gives up after
    // 300 ms, so its failure comes due while frames still run.
    onlinetest::pumpUntil([&] {
        world.runFrame(enginetest::kFrame);
        return false;
    }, std::chrono::milliseconds(600));
    const auto lines = componentLines();
    EXPECT_EQ(lines.back(), "Fetching data...") << "no continuation ran for the destroyed component";
}

TEST(RemoteConfigField, TheSixtyFourBitValueIsClampedNotCut) {
    EXPECT_EQ(RemoteConfig::toField(5), 5);
    EXPECT_EQ(RemoteConfig::toField(0x1'0000'0005LL), 2147483647) << "the low 32 bits would read 5";
    // The low 32 bits of this value are all zero, so a plain cut would give 0. The lowest int is
    // written as a subtraction because 2147483648 doesn't fit in an int.
    EXPECT_EQ(RemoteConfig::toField(-0x1'0000'0000LL), -2147483647 - 1);
}

}  // namespace
