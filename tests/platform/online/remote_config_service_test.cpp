/*
 * Runs the remote configuration service and its HTTP client over real sockets against a loopback
 * server. The table of fetch cases takes one path through the service: register defaults, fetch,
 * check the reported status, activate, then read the values in force. Results come back through
 * the main-thread queue, so a test has to pump that queue before it can see a callback's effect.
 * The remaining tests cover address checking, redirects, a client destroyed in mid-request and the
 * parsing of Retry-After.
 */
#include "platform/online/remote_config_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "platform/engine/log.h"
#include "platform/engine/main_thread.h"
#include "tests/platform/online/loopback_server.h"
#include "tests/platform/online/online_test_support.h"
#include "tests/platform/store/scratch_folder.h"

namespace plat {
namespace {

using onlinetest::LoopbackServer;
using onlinetest::pumpUntil;

enum class Peer { Server, ServerForOtherHost, Nobody };

// One row of the fetch table: peer, path and giveCa set up the request, and the fields after them
// are what the service must report and hold afterwards.
struct FetchCase {
    const char* name;
    Peer peer;
    const char* path;
    // When false, caFile stays unset, and the self-signed certificate has no authority to vouch
    // for it.
    bool giveCa;
    FetchOutcome outcome;
    LastFetchStatus status;
    FetchFailure reason;
    // An empty string skips the log check.
    const char* logged;  // a line the service writes
    std::int64_t rotates, banner, native;  // values in force after activation
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of its raw bytes.
void PrintTo(const FetchCase& c, std::ostream* os) { *os << c.name; }

// Each default differs from the value /good sends (5, 1, 0), so a value read after activation
// shows whether it came from the server or stayed at its default.
constexpr std::int64_t kRotates = 3, kBanner = 0, kNative = 1;  // the registered defaults

// A bad entry costs only itself, while a body that is no JSON object fails the whole fetch. In the
// /mixed row the string "5" leaves rotates at 3 and 99999999999 leaves the banner at 0, yet
// native_ad still changes from 1 to 0 and the fetch counts as Completed.
const FetchCase kCases[] = {
    {"GoodValues", Peer::Server, "/good", true, FetchOutcome::Completed, LastFetchStatus::Success, FetchFailure::None,
     "", 5, 1, 0},
    {"NeverAnswers", Peer::Server, "/silent", true, FetchOutcome::Faulted, LastFetchStatus::Failure,
     FetchFailure::Error, "remote config: timed out", kRotates, kBanner, kNative},
    {"ServerError", Peer::Server, "/500", true, FetchOutcome::Faulted, LastFetchStatus::Failure, FetchFailure::Error,
     "the server answered 500", kRotates, kBanner, kNative},
    {"Throttled", Peer::Server, "/429", true, FetchOutcome::Faulted, LastFetchStatus::Failure,
     FetchFailure::Throttled, "the server asks to wait until", kRotates, kBanner, kNative},
    {"InvalidJson", Peer::Server, "/garbage", true, FetchOutcome::Faulted, LastFetchStatus::Failure,
     FetchFailure::Invalid, "not a JSON object of integers", kRotates, kBanner, kNative},
    {"JsonButNotAnObject", Peer::Server, "/array", true, FetchOutcome::Faulted, LastFetchStatus::Failure,
     FetchFailure::Invalid, "not a JSON object of integers", kRotates, kBanner, kNative},
    {"WrongTypeAndOutOfRangeKeepTheirDefaults", Peer::Server, "/mixed", true, FetchOutcome::Completed,
     LastFetchStatus::Success, FetchFailure::None, "\"banner_ad\" = 99999999999 is outside 0...1000", kRotates,
     kBanner, 0},
    {"FiftyMegabyteBody", Peer::Server, "/huge", true, FetchOutcome::Faulted, LastFetchStatus::Failure,
     FetchFailure::Error, "remote config: answer too large", kRotates, kBanner, kNative},
    {"FiftyMegabytesChunked", Peer::Server, "/huge-chunked", true, FetchOutcome::Faulted, LastFetchStatus::Failure,
     FetchFailure::Error, "remote config: answer too large", kRotates, kBanner, kNative},
    {"RefusedConnection", Peer::Nobody, "/good", true, FetchOutcome::Faulted, LastFetchStatus::Failure,
     FetchFailure::Error, "remote config: could not connect", kRotates, kBanner, kNative},
    {"CertificateForAnotherHost", Peer::ServerForOtherHost, "/good", true, FetchOutcome::Faulted,
     LastFetchStatus::Failure, FetchFailure::Error, "remote config: TLS failure", kRotates, kBanner, kNative},
    {"UntrustedCertificate", Peer::Server, "/good", false, FetchOutcome::Faulted, LastFetchStatus::Failure,
     FetchFailure::Error, "remote config: TLS failure", kRotates, kBanner, kNative},
    {"RedirectToPlainHttp", Peer::Server, "/to-http", true, FetchOutcome::Faulted, LastFetchStatus::Failure,
     FetchFailure::Error, "remote config: redirect refused", kRotates, kBanner, kNative},
};

class RemoteConfigFetch : public ::testing::TestWithParam<FetchCase> {
protected:
    // Callbacks still queued here hold references to locals of the finished test, so they must not
    // run in a later one.
    void TearDown() override { MainThread::clear(); }
    test::LogCapture log;
};

// Follows one row from defaults to activated values. The locals that callbacks write to are
// captured by reference, so each step is pumped to its end before the next begins.
TEST_P(RemoteConfigFetch, MapsTheServersAnswerAndKeepsDefaultsOnFailure) {
    const FetchCase& c = GetParam();
    std::optional<LoopbackServer> server;
    RemoteConfigOptions o;
    o.limits.connectMs = 1000;
    o.limits.totalMs = 1500;  // the silent server is given up on quickly
    if (c.peer == Peer::Nobody) {
        server.emplace();  // only for its CA file
        // The certificate and CA file are valid in this case, so the refused connection is the
        // only thing that can fail.
        o.url = "https://127.0.0.1:" + std::to_string(onlinetest::closedPort()) + c.path;
    } else {
        onlinetest::ServerOptions so;
        if (c.peer == Peer::ServerForOtherHost) so.certHost = "other.example";
        server.emplace(so);
        o.url = server->url(c.path);
    }
    // A server that failed to start has no usable port, and the URL built above would be
    // meaningless; stop before any request is made.
    ASSERT_TRUE(server->ok());
    if (c.giveCa) o.caFile = server->certFile();

    HttpClient http;
    RemoteConfigService rc(http, o);
    bool defaultsSet = false;
    // The defaults must be in force before the fetch, since the failing rows expect to read them
    // back at the end.
    rc.setDefaults({{"number_of_rotates_per_ad", kRotates}, {"banner_ad", kBanner}, {"native_ad", kNative}},
                   [&] { defaultsSet = true; });
    ASSERT_TRUE(pumpUntil([&] { return defaultsSet; }));

    const auto started = std::chrono::steady_clock::now();
    std::optional<FetchOutcome> outcome;
    rc.fetch([&](FetchOutcome r) { outcome = r; });
    // The queue has not been drained since fetch was called, so the status has to turn Pending
    // within the call itself.
    EXPECT_EQ(rc.info().lastStatus, LastFetchStatus::Pending);
    // The pump waits up to 5 seconds, longer than the 1.5-second request limit, so the silent
    // server ends in the service's own timeout and not in the pump's.
    ASSERT_TRUE(pumpUntil([&] { return outcome.has_value(); }));
    const auto took = std::chrono::steady_clock::now() - started;

    EXPECT_EQ(*outcome, c.outcome);
    EXPECT_EQ(rc.info().lastStatus, c.status);
    EXPECT_EQ(rc.info().reason, c.reason);
    if (*c.logged != '\0') {
        EXPECT_TRUE(Log::contains(c.logged)) << "expected a line with: " << c.logged;
    }
    // Each answer is settled well inside the whole-request bound, a 50 MB body included.
    EXPECT_LT(took, std::chrono::milliseconds(3000));
    if (c.reason == FetchFailure::Throttled) {
        // The server sent Retry-After: 120. Time has passed since the answer came, so the
        // remaining wait is at most 120 seconds; the lower bound leaves 20 seconds for a slow
        // machine.
        const auto wait = rc.info().throttledUntil - std::chrono::system_clock::now();
        EXPECT_GT(wait, std::chrono::seconds(100));
        EXPECT_LE(wait, std::chrono::seconds(120));
    }

    // Activation is requested after failed fetches too: it must still call back, and must leave
    // the defaults in place. The flag it passes is not checked.
    bool activated = false;
    rc.activate([&](bool) { activated = true; });
    ASSERT_TRUE(pumpUntil([&] { return activated; }));
    EXPECT_EQ(rc.value("number_of_rotates_per_ad"), c.rotates);
    EXPECT_EQ(rc.value("banner_ad"), c.banner);
    EXPECT_EQ(rc.value("native_ad"), c.native);
}

// The row's name becomes the end of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(ServerBehaviours, RemoteConfigFetch, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FetchCase>& i) { return std::string(i.param.name); });

// An address and the verdict the dependency check must give for it.
struct AddressCase {
    const char* name;
    const char* url;
    RemoteDependency expected;
};
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

class RemoteConfigDependency : public ::testing::TestWithParam<AddressCase> {
protected:
    void TearDown() override { MainThread::clear(); }
    test::LogCapture log;
};

TEST_P(RemoteConfigDependency, OnlyHttpsOrLoopbackHttpCountsAsAvailable) {
    RemoteConfigOptions o;
    o.url = GetParam().url;
    HttpClient http;
    RemoteConfigService rc(http, o);
    std::optional<RemoteDependency> d;
    rc.checkDependencies([&](RemoteDependency r) { d = r; });
    // Nothing has pumped the queue yet, so a callback made directly from checkDependencies would
    // show up here.
    EXPECT_FALSE(d.has_value()) << "the check completes on a later drain, as a task does";
    ASSERT_TRUE(pumpUntil([&] { return d.has_value(); }));
    EXPECT_EQ(*d, GetParam().expected);
}

const AddressCase kAddresses[] = {
    {"Empty", "", RemoteDependency::NoAddress},
    {"Https", "https://config.plenquor.example/v1", RemoteDependency::Available},
    {"LoopbackHttp", "http://127.0.0.1:8080/c", RemoteDependency::Available},
    {"LoopbackHttpV6", "http://[::1]:8080/c", RemoteDependency::Available},
    {"PlainHttpElsewhere", "http://config.plenquor.example/v1", RemoteDependency::BadAddress},
    {"LocalhostByName", "http://localhost:8080/c", RemoteDependency::BadAddress},
    {"OtherScheme", "ftp://config.plenquor.example/v1", RemoteDependency::BadAddress},
    {"FileScheme", "file:///etc/passwd", RemoteDependency::BadAddress},
};
INSTANTIATE_TEST_SUITE_P(Addresses, RemoteConfigDependency, ::testing::ValuesIn(kAddresses),
                         [](const ::testing::TestParamInfo<AddressCase>& i) { return std::string(i.param.name); });

// Uses the HTTP client directly, without the service, so the raw status and body can be compared.
TEST(RemoteConfigService, PlainHttpToLoopbackWorksButIsNeverRedirectedAway) {
    test::LogCapture log;
    // With TLS off no certificate is made, so the host name is not used.
    LoopbackServer server(onlinetest::ServerOptions{false, ""});
    ASSERT_TRUE(server.ok());
    HttpClient http;
    std::optional<HttpResponse> good, moved;
    http.get({server.url("/good"), "", {}}, [&](const HttpResponse& r) { good = r; });
    http.get({server.url("/to-http"), "", {}}, [&](const HttpResponse& r) { moved = r; });
    // Both requests may be under way together, and either may finish first.
    ASSERT_TRUE(pumpUntil([&] { return good && moved; }));
    EXPECT_EQ(good->status, 200);
    EXPECT_EQ(good->body, LoopbackServer::kGood);
    EXPECT_EQ(moved->status, 302) << "the redirect is reported, not followed";
    // One hit for each request; following the redirect would have reached /good again and made it
    // three.
    EXPECT_EQ(server.hits(), 2);
    MainThread::clear();
}

TEST(RemoteConfigService, AClientGoneBeforeTheAnswerDropsItAndStopsAtOnce) {
    test::LogCapture log;
    LoopbackServer server;
    ASSERT_TRUE(server.ok());
    bool called = false;
    const auto started = std::chrono::steady_clock::now();
    {
        // The inner scope destroys the client while the server is still holding its request.
        HttpClient http;
        http.get({server.url("/silent"), server.certFile(), {}}, [&](const HttpResponse&) { called = true; });
        // Waiting for the hit makes sure the request has reached the handler; otherwise the client
        // might go before anything was sent.
        ASSERT_TRUE(pumpUntil([&] { return server.hits() == 1; }));
    }
    // The route holds a request for up to 8 seconds, so finishing within 2 shows that the
    // destructor does not wait for the answer.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    // The condition is never true, so this drains for the full 50 ms and gives a wrongly queued
    // callback its chance to run before the flag is checked.
    pumpUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_FALSE(called);
}

TEST(RemoteConfigService, RetryAfterTakesSecondsOrAnHttpDate) {
    // A fixed clock keeps the results exact. It lies after the HTTP date used below, which shows
    // that a date already past is still parsed and returned as it stands.
    const auto now = std::chrono::system_clock::from_time_t(1'800'000'000);
    std::chrono::system_clock::time_point until;
    ASSERT_TRUE(parseRetryAfter("120", now, until));
    EXPECT_EQ(until - now, std::chrono::seconds(120));
    ASSERT_TRUE(parseRetryAfter("Wed, 21 Oct 2026 07:28:00 GMT", now, until));
    EXPECT_EQ(std::chrono::system_clock::to_time_t(until), 1792567680);
    EXPECT_FALSE(parseRetryAfter("", now, until));
    EXPECT_FALSE(parseRetryAfter("soon", now, until));
    // Twenty nines do not fit in a 64-bit integer, so the number is refused rather than wrapped.
    EXPECT_FALSE(parseRetryAfter("99999999999999999999", now, until));
}

}  // namespace
}  // namespace plat
