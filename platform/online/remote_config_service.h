#pragma once
// Tuning values from a server: a GET of a small JSON object of integers. The operations mirror
// what the game expects of a remote-configuration service (dependency check, registered
// defaults, fetch, fetch information, activation, values by key); every continuation runs on the
// main thread.
//
// The server's answer maps honestly onto the fetch information: 200 with a valid document is a
// success; 429 with Retry-After is throttled until that time; a timeout, a refused connection,
// a 5xx or any other failure is an error; a document that is not a JSON object is invalid.
// Values of another type, or outside the accepted range, are dropped (one log line each) so
// their defaults stay.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/online/http_client.h"

namespace plat {

enum class RemoteDependency {
    Unchecked,  // before the check has finished
    Available,
    NoAddress,  // no server configured
    BadAddress,  // an address we refuse to contact
};
const char* toString(RemoteDependency d);

enum class FetchOutcome { Completed, Faulted, Cancelled };
enum class LastFetchStatus { None, Success, Failure, Pending };
enum class FetchFailure { None, Invalid, Throttled, Error };

struct FetchInfo {
    LastFetchStatus lastStatus = LastFetchStatus::None;
    FetchFailure reason = FetchFailure::None;
    std::chrono::system_clock::time_point throttledUntil{};
    std::chrono::system_clock::time_point lastFetchTime{};
};

struct RemoteConfigOptions {
    std::string url;     // empty: no service
    std::string caFile;  // empty: the system's certificates
    HttpLimits limits;
    std::int64_t minValue = 0;
    std::int64_t maxValue = 1000;
};

class RemoteConfigService {
public:
    RemoteConfigService(HttpClient& http, RemoteConfigOptions options);
    ~RemoteConfigService();
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    void checkDependencies(std::function<void(RemoteDependency)> done);
    void setDefaults(std::map<std::string, std::int64_t> defaults, std::function<void()> done);
    // Always asks the server (nothing is cached between fetches).
    void fetch(std::function<void(FetchOutcome)> done);
    const FetchInfo& info() const { return info_; }
    // Makes the last fetched values the active ones; true when there were any to activate.
    void activate(std::function<void(bool)> done);
    // The active value, else the registered default, else 0.
    std::int64_t value(std::string_view key) const;

    const RemoteConfigOptions& options() const { return options_; }

private:
    void finishFetch(const HttpResponse& r);

    HttpClient& http_;
    RemoteConfigOptions options_;
    std::map<std::string, std::int64_t, std::less<>> defaults_;
    std::map<std::string, std::int64_t, std::less<>> fetched_;
    std::map<std::string, std::int64_t, std::less<>> active_;
    bool haveFetched_ = false;
    FetchInfo info_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Parses a Retry-After value (seconds, or an HTTP date) against `now`; false when it is neither.
bool parseRetryAfter(const std::string& value, std::chrono::system_clock::time_point now,
                     std::chrono::system_clock::time_point& until);

// "2026-12-24 12:00:00 UTC", for log lines.
std::string formatUtc(std::chrono::system_clock::time_point t);

}  // namespace plat
