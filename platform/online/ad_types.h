#pragma once
// The vocabulary of our ad network: formats, banner sizes and places, rewards and requests.
#include <map>
#include <string>
#include <vector>

#include "platform/render/render_backend.h"

namespace plat {

enum class AdFormat { Rewarded, Interstitial, Banner, Native };
const char* toString(AdFormat f);

// A banner's size in density-independent units (360 of them span a phone's portrait width).
struct AdSize {
    enum class Kind { Standard, MediumRectangle, Smart, Adaptive };
    Kind kind = Kind::Standard;
    float widthDp = 320;
    float heightDp = 50;

    static AdSize Standard320x50() { return {Kind::Standard, 320, 50}; }
    static AdSize MediumRectangle250x250() { return {Kind::MediumRectangle, 250, 250}; }
    // Full width; 50 high on a phone held upright, 32 on its side, 90 on a tablet.
    static AdSize SmartBanner();
    // Full width, its height chosen for the width of the window as it is now (its orientation).
    static AdSize FullWidthAdaptive();

    bool fullWidth() const { return kind == Kind::Smart || kind == Kind::Adaptive; }
    // Size in window pixels for this window; a full-width banner spans the whole window.
    SizeF pixels(SizeF window) const;
    std::string describe() const;
};

// The window adverts are laid out in, in pixels; a phone's upright size until a backend draws.
SizeF adWindowSize();

// Banners dock at the bottom of the window; that is the only place the layout leaves free.
enum class AdPosition { Bottom };

struct AdReward {
    std::string type = "reward";
    double amount = 1;
};

// What the game tells the network about the request. Every part is optional; an empty request is
// the usual one.
struct AdRequest {
    enum class Gender { Unknown, Male, Female };
    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    Gender gender = Gender::Unknown;
    std::string birthday;  // "yyyy-MM-dd", empty when not given
    int childDirected = -1;  // -1 not said, 0 no, 1 yes
    std::map<std::string, std::string> extras;
};

// Builds a request part by part.
class AdRequestBuilder {
public:
    AdRequestBuilder& AddTestDevice(std::string id) { r_.testDevices.push_back(std::move(id)); return *this; }
    AdRequestBuilder& AddKeyword(std::string k) { r_.keywords.push_back(std::move(k)); return *this; }
    AdRequestBuilder& SetGender(AdRequest::Gender g) { r_.gender = g; return *this; }
    AdRequestBuilder& SetBirthday(std::string d) { r_.birthday = std::move(d); return *this; }
    AdRequestBuilder& TagForChildDirectedTreatment(bool on) { r_.childDirected = on ? 1 : 0; return *this; }
    AdRequestBuilder& AddExtra(std::string k, std::string v) { r_.extras[std::move(k)] = std::move(v); return *this; }
    AdRequest Build() const { return r_; }

private:
    AdRequest r_;
};

// The marker a request may carry to say it comes from a simulator or emulator.
inline constexpr const char* kSimulatorTestDevice = "SIMULATOR";

}  // namespace plat
