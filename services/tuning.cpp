/*
 * Answers each query from the live RemoteConfig component when there is one, and otherwise from
 * the settings. Nothing is cached, so a value activated between two calls shows in the second.
 */
#include "services/tuning.h"

#include "platform/device/settings.h"
#include "services/remote_config.h"

namespace tuning {

namespace {
int fallback(const char* key, int builtIn) {
    const auto& raw = plat::AppSettings::current().raw;
    auto d = raw.find("remoteDefaults");
    if (d == raw.end() || !d->is_object()) return builtIn;
    auto v = d->find(key);
    // An absent or non-integer entry gives the built-in number, which matches the initial value of
    // the same RemoteConfig field.
    return v != d->end() && v->is_number_integer() ? RemoteConfig::toField(v->get<std::int64_t>()) : builtIn;
}
}  // namespace

int numberOfRotatesPerAd() {
    if (RemoteConfig* rc = RemoteConfig::Instance.get()) return rc->number_of_rotates_per_ad;
    return fallback(RemoteConfig::kRotatesKey, 3);
}
int bannerAd() {
    if (RemoteConfig* rc = RemoteConfig::Instance.get()) return rc->banner_ad;
    return fallback(RemoteConfig::kBannerKey, 0);
}
int nativeAd() {
    if (RemoteConfig* rc = RemoteConfig::Instance.get()) return rc->native_ad;
    return fallback(RemoteConfig::kNativeKey, 1);
}

}  // namespace tuning
