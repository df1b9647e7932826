#pragma once
// The full-screen advert between a finished game and its game-over screen. A game over that finds
// none loaded only starts loading one for the next time; every shown one is followed by a new load.
#include <memory>
#include <string>

#include "platform/engine/component.h"

namespace plat {
class InterstitialAd;
template <class T>
class TypeBuilder;
}  // namespace plat

namespace vantrel {

class Interstitial : public plat::Component {
public:
    std::string adUnitId;
    std::unique_ptr<plat::InterstitialAd> interstitial;

    void RequestInterstitial();
    void _showInterStitial();

    static void Describe(plat::TypeBuilder<Interstitial>& t);
    Interstitial();
    ~Interstitial() override;

protected:
    void Start() override { RequestInterstitial(); }
};

}  // namespace vantrel
