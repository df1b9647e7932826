#pragma once
// The three tuning values the adverts and the rotate button follow, as the remote configuration
// holds them now; its defaults (from the settings) while no configuration component exists.
namespace tuning {

int numberOfRotatesPerAd();
int bannerAd();
int nativeAd();

}  // namespace tuning
