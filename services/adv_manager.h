#pragma once
// The ad manager: the one object the game reaches its adverts through. It survives scene loads;
// the copy a reload builds hands its fresh scene references (the play area, the native panel) to
// the first and destroys itself, so the adverts already loaded keep working.
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace plat {
template <class T>
class TypeBuilder;
}

namespace vantrel {
class Banner;
class Interstitial;
class Reward;
}  // namespace vantrel
class NativeADS;

class AdvManager : public plat::Component {
public:
    static inline plat::Ref<AdvManager> inst;

    bool isTestMode = false;
    plat::Ref<vantrel::Banner> Banner;
    plat::Ref<vantrel::Interstitial> Interstitial;
    plat::Ref<vantrel::Reward> Reward;
    plat::Ref<NativeADS> Native;

    // The published test unit of a placement ("rewarded", "banner"...) in test mode, else the
    // production one; both are settings.
    std::string unitFor(const char* placement) const;

    static void Describe(plat::TypeBuilder<AdvManager>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
