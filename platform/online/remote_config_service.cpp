/*
 * Fetches a JSON object of integers through HttpClient and answers lookups from layered maps. A
 * successful fetch fills fetched_, activate copies that into active_, and value reads active_
 * before defaults_. A caller therefore waits for the fetch outcome and then activates; until then
 * lookups keep their earlier results. The fetch continuation runs inside HttpClient's callback,
 * the others through later, and both test alive_ so that nothing touches a destroyed service.
 */
#include "platform/online/remote_config_service.h"


#include <cctype>
#include <ctime>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/engine/main_thread.h"

namespace plat {

const char* toString(RemoteDependency d) {
    switch (d) {
        case RemoteDependency::Unchecked: return "unavailable (not checked yet)";
        case RemoteDependency::Available: return "available";
        case RemoteDependency::NoAddress: return "unavailable (no server address)";
        case RemoteDependency::BadAddress: return "unavailable (server address refused)";
    }
    return "unavailable";
}

namespace {

// Continuations of the service run on a later drain, as a real service's tasks would.
template <typename F>
void later(const std::shared_ptr<bool>& alive, F call) {
    // The weak pointer lets the flag die with the service, so a call still queued then is dropped.
    MainThread::post([a = std::weak_ptr<bool>(alive), call = std::move(call)]() mutable {
        const auto held = a.lock();
        if (held && *held) call();
    });
}

}  // namespace

RemoteConfigService::RemoteConfigService(HttpClient& http, RemoteConfigOptions options)
    : http_(http), options_(std::move(options)) {}

RemoteConfigService::~RemoteConfigService() { *alive_ = false; }

// Looks only at the configured address and sends no request, so Available does not mean that a
// server answers.
void RemoteConfigService::checkDependencies(std::function<void(RemoteDependency)> done) {
    RemoteDependency d = RemoteDependency::Available;
    if (options_.url.empty()) {
        d = RemoteDependency::NoAddress;
    } else if (const std::string why = HttpClient::checkAddress(options_.url); !why.empty()) {
        Log::Warning("remote config: " + options_.url + ": " + why);
        d = RemoteDependency::BadAddress;
    }
    later(alive_, [d, done = std::move(done)] {
        if (done) done(d);
    });
}

// Replaces the whole set at once; only the notification is deferred.
void RemoteConfigService::setDefaults(std::map<std::string, std::int64_t> defaults, std::function<void()> done) {
    defaults_.clear();
    for (auto& [k, v] : defaults) defaults_.emplace(k, v);
    later(alive_, [done = std::move(done)] {
        if (done) done();
    });
}

// Marks the fetch Pending before the request is queued. An earlier throttledUntil is not consulted
// here; keeping to it is left to the caller, through info().
void RemoteConfigService::fetch(std::function<void(FetchOutcome)> done) {
    info_.lastStatus = LastFetchStatus::Pending;
    info_.reason = FetchFailure::None;
    HttpRequest req;
    req.url = options_.url;
    req.caFile = options_.caFile;
    req.limits = options_.limits;
    http_.get(std::move(req), [this, a = std::weak_ptr<bool>(alive_), done = std::move(done)](const HttpResponse& r) {
        const auto held = a.lock();
        if (!held || !*held) return;
        // Runs before done, so the handler already sees the new info().
        finishFetch(r);
        if (done) {
            FetchOutcome o = FetchOutcome::Faulted;
            if (info_.lastStatus == LastFetchStatus::Success) o = FetchOutcome::Completed;
            // finishFetch records a cancelled request as a Failure, so this test comes last to
            // replace Faulted.
            if (r.error == HttpError::Cancelled) o = FetchOutcome::Cancelled;
            done(o);
        }
    });
}

// Each failure returns before fetched_ is touched, so values fetched earlier and not yet activated
// survive a failed fetch.
void RemoteConfigService::finishFetch(const HttpResponse& r) {
    const auto now = std::chrono::system_clock::now();
    auto fail = [this](FetchFailure why, const std::string& line) {
        info_.lastStatus = LastFetchStatus::Failure;
        info_.reason = why;
        Log::Warning("remote config: " + line);
    };
    if (r.error != HttpError::None) {
        fail(FetchFailure::Error, std::string(toString(r.error)) + ": " + r.errorText);
        return;
    }
    if (r.status == 429) {
        std::chrono::system_clock::time_point until;
        // A Retry-After of "120" sets throttledUntil two minutes from now; without a usable value
        // the old throttledUntil stays and the reason is Error.
        if (parseRetryAfter(r.retryAfter, now, until)) {
            info_.throttledUntil = until;
            fail(FetchFailure::Throttled, "the server asks to wait until " + formatUtc(until));
        } else {
            fail(FetchFailure::Error, "the server answered 429 without a usable Retry-After");
        }
        return;
    }
    if (r.status != 200) {
        fail(FetchFailure::Error, "the server answered " + std::to_string(r.status));
        return;
    }
    // With exceptions turned off by the last argument, malformed text gives a discarded value,
    // tested next.
    const nlohmann::json doc = nlohmann::json::parse(r.body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        fail(FetchFailure::Invalid, "the answer is not a JSON object of integers");
        return;
    }
    fetched_.clear();
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const nlohmann::json& v = it.value();
        std::int64_t n = 0;
        // is_number_integer is true for unsigned numbers as well, so this case must come first.
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            // A huge value could turn negative in the cast, so anything above the maximum becomes
            // one more than it: with the default 1000, 5000 becomes 1001 and the range check below
            // drops it.
            n = u > static_cast<std::uint64_t>(options_.maxValue) ? options_.maxValue + 1 : static_cast<std::int64_t>(u);
        } else if (v.is_number_integer()) {
            n = v.get<std::int64_t>();
        } else {
            // A number written 5.0 is a float to the parser and also ends up here.
            Log::Warning("remote config: \"" + it.key() + "\" is not an integer; its default stays");
            continue;
        }
        if (n < options_.minValue || n > options_.maxValue) {
            Log::Warning("remote config: \"" + it.key() + "\" = " + v.dump() + " is outside " +
                         std::to_string(options_.minValue) + "..." + std::to_string(options_.maxValue) +
                         "; its default stays");
            continue;
        }
        fetched_[it.key()] = n;
    }
    // Set even when every entry was dropped; activating then empties active_ and lookups fall back
    // to the defaults.
    haveFetched_ = true;
    info_.lastStatus = LastFetchStatus::Success;
    info_.reason = FetchFailure::None;
    info_.lastFetchTime = now;
}

void RemoteConfigService::activate(std::function<void(bool)> done) {
    const bool any = haveFetched_;
    if (haveFetched_) {
        // Replaces the whole map, so a key absent from the new answer returns to its default
        // rather than its previous active value. A second call without a new fetch changes nothing
        // and reports false.
        active_ = fetched_;
        haveFetched_ = false;
    }
    later(alive_, [any, done = std::move(done)] {
        if (done) done(any);
    });
}

std::int64_t RemoteConfigService::value(std::string_view key) const {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return 0;
}

bool parseRetryAfter(const std::string& value, std::chrono::system_clock::time_point now,
                     std::chrono::system_clock::time_point& until) {
    // Checked first because the digit loop would accept an empty string and stoll would throw on
    // it.
    if (value.empty()) return false;
    bool digits = true;
    for (unsigned char c : value) digits = digits && std::isdigit(c) != 0;
    if (digits) {
        // Nine digits reach 999999999 seconds, about 31.7 years; the limit also keeps stoll within
        // range.
        if (value.size() > 9) return false;  // beyond thirty years is not a real answer
        until = now + std::chrono::seconds(std::stoll(value));
        return true;
    }
    const std::time_t t = parseHttpDate(value);
    // Dates before 1970 are refused too, and `until` is left unchanged.
    if (t < 0) return false;
    until = std::chrono::system_clock::from_time_t(t);
    return true;
}

std::string formatUtc(std::chrono::system_clock::time_point t) {
    const std::time_t s = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    gmtime_r(&s, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return buf;
}

}  // namespace plat
