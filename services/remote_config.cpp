/*
 * Brings three integers from the settings and then from a remote service into plain fields. Awake
 * reads the settings, and Start begins a chain in which each step is launched by the callback of
 * the one before: dependency check, registering defaults, fetch, activation, copy into the fields.
 * A failed check or a last fetch status other than Success ends the chain with the fields
 * unchanged. Each callback looks its Ref up again, because the component may be gone when the
 * answer comes.
 */
#include "services/remote_config.h"

#include <algorithm>
#include <limits>

#include "platform/device/settings.h"
#include "platform/engine/component_type.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"

namespace {

// The settings' "remoteDefaults" entry; a missing or mistyped value keeps the built-in one.
void readDefault(const char* key, int& field) {
    const nlohmann::json& raw = plat::AppSettings::current().raw;
    const auto d = raw.find("remoteDefaults");
    // A missing section or key returns silently; only a key that is present with the wrong type,
    // such as 3.5 or "3", is worth a warning.
    if (d == raw.end() || !d->is_object()) return;
    const auto v = d->find(key);
    if (v == d->end()) return;
    if (v->is_number_integer()) {
        field = RemoteConfig::toField(v->get<std::int64_t>());
    } else {
        plat::Log::Warning(std::string("settings: remote default \"") + key + "\" is not an integer; " +
                           std::to_string(field) + " stays");
    }
}

}  // namespace

void RemoteConfig::Describe(plat::TypeBuilder<RemoteConfig>&) {}

int RemoteConfig::toField(std::int64_t v) {
    // The clamp works on 64 bits before the cast, so 3000000000 becomes 2147483647 instead of
    // wrapping to a negative number.
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void RemoteConfig::Awake() {
    // A later copy destroys its whole game object and returns before it touches Instance, so the
    // first copy stays the registered one.
    if (Instance && Instance.get() != this) {
        gameObject()->world()->Destroy(gameObject());
        return;
    }
    Instance = plat::Ref<RemoteConfig>(this);
    // The fields must be filled here, before Start, because RegisterDefaults hands their current
    // values to the service.
    readDefault(kRotatesKey, number_of_rotates_per_ad);
    readDefault(kNativeKey, native_ad);
    readDefault(kBannerKey, banner_ad);
}

void RemoteConfig::OnDestroy() {
    // A duplicate on its way out must not clear the reference to the copy that stays.
    if (Instance.get() == this) Instance.reset();
}

void RemoteConfig::Start() {
    if (Instance.get() != this) return;  // a second copy on its way out
    // An unconnected hook and a hook that returns null are treated alike: the status becomes
    // NoAddress and the fields keep their defaults.
    plat::RemoteConfigService* s = service ? service() : nullptr;
    if (s == nullptr) {
        dependencyStatus = plat::RemoteDependency::NoAddress;
        plat::Log::Error(std::string("Could not resolve all RemoteConfig dependencies: ") +
                         plat::toString(dependencyStatus));
        return;
    }
    const plat::Ref<RemoteConfig> self(this);
    // The callback keeps s as a plain pointer, so the service has to outlive the pending check.
    s->checkDependencies([self, s](plat::RemoteDependency status) {
        RemoteConfig* rc = self.get();
        if (rc == nullptr) return;
        rc->dependencyStatus = status;
        if (status == plat::RemoteDependency::Available) {
            rc->RegisterDefaults(*s);
        } else {
            plat::Log::Error(std::string("Could not resolve all RemoteConfig dependencies: ") + plat::toString(status));
        }
    });
}

void RemoteConfig::RegisterDefaults(plat::RemoteConfigService& s) {
    const plat::Ref<RemoteConfig> self(this);
    // The fetch starts inside the completion callback, so on this path the defaults are registered
    // before any fetched value can arrive.
    s.setDefaults({{kRotatesKey, number_of_rotates_per_ad}, {kNativeKey, native_ad}, {kBannerKey, banner_ad}}, [self] {
        RemoteConfig* rc = self.get();
        if (rc == nullptr) return;
        plat::Log::Info("RemoteConfig configured and ready!");
        rc->initialized = true;
        rc->FetchDataAsync();
    });
}

void RemoteConfig::FetchDataAsync() {
    plat::RemoteConfigService* s = service ? service() : nullptr;
    if (s == nullptr) return;
    plat::Log::Info("Fetching data...");
    const plat::Ref<RemoteConfig> self(this);
    s->fetch([self, s](plat::FetchOutcome outcome) {
        if (RemoteConfig* rc = self.get()) rc->FetchComplete(*s, outcome);
    });
}

void RemoteConfig::FetchComplete(plat::RemoteConfigService& s, plat::FetchOutcome outcome) {
    switch (outcome) {
        case plat::FetchOutcome::Cancelled: plat::Log::Info("Fetch canceled."); break;
        case plat::FetchOutcome::Faulted: plat::Log::Info("Fetch encountered an error."); break;
        case plat::FetchOutcome::Completed: plat::Log::Info("Fetch completed successfully!"); break;
    }
    // The outcome is only logged; whether values are activated depends on the status the service
    // reports here.
    const plat::FetchInfo& info = s.info();
    switch (info.lastStatus) {
        case plat::LastFetchStatus::Success: {
            const plat::Ref<RemoteConfig> self(this);
            // The activation callback can run after this function has returned, so it captures the
            // time by value and not the local reference.
            const auto when = info.lastFetchTime;
            s.activate([self, when](bool) {
                RemoteConfig* rc = self.get();
                if (rc == nullptr) return;
                rc->GetData();
                plat::Log::Info("Remote data loaded and ready (last fetch time " + plat::formatUtc(when) + ").");
            });
            break;
        }
        case plat::LastFetchStatus::Failure:
            if (info.reason == plat::FetchFailure::Throttled)
                plat::Log::Info("Fetch throttled until " + plat::formatUtc(info.throttledUntil));
            else if (info.reason == plat::FetchFailure::Error)
                plat::Log::Info("Fetch failed for unknown reason");
            break;
        case plat::LastFetchStatus::Pending: plat::Log::Info("Latest Fetch call still pending."); break;
        case plat::LastFetchStatus::None: break;
    }
}

void RemoteConfig::GetData() {
    plat::RemoteConfigService* s = service ? service() : nullptr;
    if (s != nullptr) {
        number_of_rotates_per_ad = toField(s->value(kRotatesKey));
        native_ad = toField(s->value(kNativeKey));
        banner_ad = toField(s->value(kBannerKey));
    }
    // This also runs without a service and then passes on the value the field already holds.
    applyRotationAllowance(number_of_rotates_per_ad);
}
