/*
 * Keeps one HTTP client and one remote configuration service in a function-local static and
 * creates them when the service is first asked for. Replacing the options drops the service but
 * keeps the client for the next one.
 */
#include "app/online_services.h"

#include <memory>

#include "platform/device/settings.h"
#include "platform/engine/log.h"

namespace app {
namespace {

struct Services {
    plat::RemoteConfigOptions options = remoteConfigOptionsFromSettings();
    // The service goes before the client it uses.
    std::unique_ptr<plat::HttpClient> http;
    std::unique_ptr<plat::RemoteConfigService> remoteConfig;
};

// The first call also reads the options from the settings, so settings loaded later do not change
// them.
Services& services() {
    static Services s;
    return s;
}

}  // namespace

// A missing or non-text entry leaves the URL at the default of RemoteConfigOptions.
plat::RemoteConfigOptions remoteConfigOptionsFromSettings() {
    plat::RemoteConfigOptions o;
    const nlohmann::json& raw = plat::AppSettings::current().raw;
    const auto url = raw.find("remoteConfigUrl");
    if (url != raw.end()) {
        if (url->is_string())
            o.url = url->get<std::string>();
        else
            plat::Log::Warning("settings: \"remoteConfigUrl\" is not a text; no remote configuration");
    }
    return o;
}

plat::RemoteConfigService& remoteConfigService() {
    Services& s = services();
    if (!s.remoteConfig) {
        if (!s.http) s.http = std::make_unique<plat::HttpClient>();
        s.remoteConfig = std::make_unique<plat::RemoteConfigService>(*s.http, s.options);
    }
    return *s.remoteConfig;
}

void useRemoteConfigOptions(const plat::RemoteConfigOptions& options) {
    Services& s = services();
    // References handed out earlier by remoteConfigService() dangle after this; callers must ask
    // again.
    s.remoteConfig.reset();
    s.options = options;
}

}  // namespace app
