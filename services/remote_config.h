#pragma once
// The three tuning values the server may change without a release: the rotations one rotate
// video grants and the two advert switches. Defaults come from the settings and are registered
// with the service, so a failed fetch leaves them in force; one fetch at start, activated once.
#include <cstdint>
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/hook.h"
#include "platform/engine/ref.h"
#include "platform/online/remote_config_service.h"

namespace plat {
template <class T>
class TypeBuilder;
}

class RemoteConfig : public plat::Component {
public:
    static inline plat::Ref<RemoteConfig> Instance;

    static constexpr const char* kRotatesKey = "number_of_rotates_per_ad";
    static constexpr const char* kNativeKey = "native_ad";
    static constexpr const char* kBannerKey = "banner_ad";

    int number_of_rotates_per_ad = 3;
    int native_ad = 1;
    int banner_ad = 0;
    plat::RemoteDependency dependencyStatus = plat::RemoteDependency::Unchecked;
    bool initialized = false;

    // The service this process talks to; the composition root provides it (tests give one that
    // points at their own server). Null: no service, as when no address is configured.
    static inline plat::Hook<plat::RemoteConfigService*()> service{"RemoteConfig.service"};
    // Where the allowance lands when values are activated: the running game's rotation counter.
    // Connected by the composition root; null while no game exists.
    static inline plat::Hook<void(int rotatesPerAd)> applyRotationAllowance{"RemoteConfig.applyRotationAllowance"};

    static void Describe(plat::TypeBuilder<RemoteConfig>& t);

    // Copies the active values into the fields and resets the game's rotation allowance.
    void GetData();
    // Starts the fetch; the continuation runs on the main thread.
    void FetchDataAsync();

    // The 64-bit value a service holds, as the 32-bit field keeps it.
    static int toField(std::int64_t v);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RegisterDefaults(plat::RemoteConfigService& s);
    void FetchComplete(plat::RemoteConfigService& s, plat::FetchOutcome outcome);
};
