/*
 * Turns the "ads" object of the settings document into an AdSettings and checks ad unit
 * identifiers. Reading starts from a default AdSettings and overwrites a field only when its JSON
 * value has a usable type and range, so one bad entry does not cost the others. Reader does this
 * checked copying and keeps the key for the closing log line.
 */
#include "platform/online/ad_settings.h"

#include <cctype>
#include <cmath>

#include "platform/engine/log.h"

namespace plat {

namespace {

// The length test comes first, so the loop cannot index past the end of a short string.
bool digits(const std::string& s, std::size_t from, std::size_t n) {
    if (from + n > s.size()) return false;
    // The cast matters because isdigit is undefined for negative char values, which bytes above
    // 127 can be.
    for (std::size_t i = from; i < from + n; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// Holds a reference, so the JSON object must outlive the reader. An absent key leaves the output
// as it was without being noted; a wrong type also leaves it, but is noted.
struct Reader {
    const nlohmann::json& j;
    std::string bad;
    void note(const char* key) {
        // The first bad key wins; later ones are not recorded.
        if (bad.empty()) bad = key;
    }
    void text(const char* key, std::string& out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (it->is_string()) out = it->get<std::string>();
        else note(key);
    }
    void flag(const char* key, bool& out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (it->is_boolean()) out = it->get<bool>();
        else note(key);
    }
    void seconds(const char* key, double& out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        // The type is tested before get<double>(), which would throw on a string. Both ends count:
        // 0 and 3600 are taken, -1 and 3601 are noted.
        if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0 && it->get<double>() <= 3600)
            out = it->get<double>();
        else note(key);
    }
    void units(const char* key, std::map<std::string, std::string>& out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_object()) return note(key);
        // One entry that is not a string is noted and skipped, while its neighbours are still
        // stored.
        for (auto u = it->begin(); u != it->end(); ++u)
            if (u->is_string()) out[u.key()] = u->get<std::string>();
            else note(key);
    }
};

std::vector<std::string> texts(const nlohmann::json& j, const char* key) {
    std::vector<std::string> out;
    auto it = j.find(key);
    if (it != j.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

}  // namespace

bool AdSettings::validUnitId(const std::string& id) {
    // "<prefix>-pub-<16 digits>/<10 digits>"
    const std::size_t pub = id.find("-pub-");
    if (pub == std::string::npos || pub == 0) return false;
    // For "x-pub-" plus digits, pub is 1 and n is 6: the slash must sit at 22, the unit number
    // starts at 23 and the length must be 33. The length is compared first, so id[n + 16] is in
    // range.
    const std::size_t n = pub + 5;
    return id.size() == n + 16 + 1 + 10 && digits(id, n, 16) && id[n + 16] == '/' && digits(id, n + 17, 10);
}

// Compares with the identifiers in testUnits, not with their placement names.
bool AdSettings::isTestUnit(const std::string& id) const {
    for (const auto& [name, unit] : testUnits)
        if (unit == id) return true;
    return false;
}

AdSettings AdSettings::fromJson(const nlohmann::json& doc) {
    AdSettings s;
    auto it = doc.find("ads");
    if (it == doc.end() || !it->is_object()) {
        Log::Warning("ads: the settings have no \"ads\" object; the ad network uses its built-in settings");
        return s;
    }
    Reader r{*it, {}};
    r.flag("fill", s.fill);
    r.seconds("latencySeconds", s.latencySeconds);
    r.text("failMessage", s.failMessage);
    r.seconds("videoSeconds", s.videoSeconds);
    r.text("clickUrl", s.clickUrl);
    r.text("applicationId", s.applicationId);
    r.units("units", s.units);
    r.units("testUnits", s.testUnits);
    if (auto c = it->find("creatives"); c != it->end() && c->is_array()) {
        for (const auto& one : *c) {
            if (!one.is_object()) continue;
            HouseCreative h;
            Reader cr{one, {}};
            cr.text("headline", h.headline);
            cr.text("advertiser", h.advertiser);
            cr.text("callToAction", h.callToAction);
            cr.text("body", h.body);
            cr.text("icon", h.icon);
            cr.text("picture", h.picture);
            std::string accent;
            cr.text("accent", accent);
            // Without an accent the creative keeps its default colour.
            if (!accent.empty()) h.accent = Color::fromHex(accent.c_str());
            h.cells = texts(one, "cells");
            h.keywords = texts(one, "keywords");
            // A creative without a headline is dropped, which may leave the list empty for the
            // fallback below.
            if (!h.headline.empty()) s.creatives.push_back(std::move(h));
        }
    }
    if (s.creatives.empty()) {
        HouseCreative h;
        h.headline = "Four looks, one board";
        h.body = "Try the Dark, Light and Blue themes";
        h.icon = "ui/splash_logo";
        h.picture = "skins/thumb/Night";
        s.creatives.push_back(h);
    }
    if (!r.bad.empty()) Log::Warning(std::string("ads: the setting \"") + r.bad + "\" is not usable; its built-in value stays");
    return s;
}

}  // namespace plat
