#pragma once
// How our ad network behaves on this machine: whether requests fill, how long a load takes, what
// a failed load says, how long a rewarded video runs, and the house adverts it shows. Read from
// the "ads" object of assets/settings.json; a scripted run may change any of it as it goes.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/color.h"

namespace plat {

// One house advert: the game showing off one of its own looks.
struct HouseCreative {
    std::string headline;
    std::string advertiser = "Plenquor";
    std::string callToAction = "Play now";
    std::string body;
    std::string icon;     // sprite names
    std::string picture;
    std::vector<std::string> cells;  // tiles that play on the rewarded video's little board
    Color accent = Color::fromHex("#ffb020");
    std::vector<std::string> keywords;
};

struct AdSettings {
    bool fill = true;
    double latencySeconds = 1.0;
    std::string failMessage = "No fill";
    double videoSeconds = 5.0;
    std::string clickUrl;  // where a call to action leads; empty: the maker's website
    std::string applicationId;
    // Ad unit identifiers by placement name ("rewarded", "interstitial", "banner", "native").
    std::map<std::string, std::string> units;
    std::map<std::string, std::string> testUnits;
    std::vector<HouseCreative> creatives;

    // Reads the "ads" object of the settings document; anything missing or of the wrong kind
    // keeps its built-in value, with one log line naming it.
    static AdSettings fromJson(const nlohmann::json& settingsDocument);
    // An ad unit identifier is a 16-digit publisher number and a 10-digit unit number.
    static bool validUnitId(const std::string& id);
    bool isTestUnit(const std::string& id) const;
};

}  // namespace plat
