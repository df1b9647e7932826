/*
 * Turns a JSON file into an AppSettings whose fields start at their built-in values and are
 * overwritten only by entries that pass a check. current() gets the path from Assets, load() reads
 * the bytes and parse() fills the fields, so a failure in either step still yields usable
 * settings. The result is kept in one static slot beside its path, and a changed path is what
 * causes another read.
 */
#include "platform/device/settings.h"

#include <memory>

#include "platform/engine/assets.h"
#include "platform/engine/json_read.h"
#include "platform/engine/log.h"
#include "platform/store/atomic_file.h"

namespace plat {

namespace {

struct Loaded {
    std::string path;
    std::unique_ptr<AppSettings> settings;
};

Loaded& loaded() {
    static Loaded l;
    return l;
}

// Takes a text entry when it is there and is a non-empty text; names the first bad entry.
void take(const nlohmann::json& j, const char* key, std::string& out, std::string& bad) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string() && !it->get<std::string>().empty()) {
        out = it->get<std::string>();
    } else if (bad.empty()) {
        bad = key;
    }
}

}  // namespace

std::string AppSettings::privacyPolicyUrl() const {
    std::string base = website;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // With every trailing slash gone from the base, "a//" and "/p" give "a/p", and "a" and "p"
    // give the same.
    if (privacyPolicyPath.empty() || privacyPolicyPath.front() != '/') base += '/';
    return base + privacyPolicyPath;
}

std::string AppSettings::storePageUrl() const {
    // An address that already carries a query is extended with '&', so "x?a=1" becomes "x?a=1&id="
    // and the package id.
    const char sep = storeAppDetails.find('?') == std::string::npos ? '?' : '&';
    return storeAppDetails + sep + "id=" + packageId;
}

AppSettings AppSettings::load(const std::string& path) {
    std::string text;
    if (!readFile(path, text)) {
        Log::Warning("settings: " + path + " cannot be read; using the built-in settings");
        return AppSettings();
    }
    return parse(text, path);
}

AppSettings AppSettings::parse(std::string_view text, const std::string& path) {
    AppSettings s;
    nlohmann::json j;
    std::string why;
    if (!parseJson(text, j, why) || !j.is_object()) {
        Log::Warning("settings: " + path + " is not a JSON object; using the built-in settings");
        return s;
    }
    std::string bad;
    take(j, "productName", s.productName, bad);
    take(j, "packageId", s.packageId, bad);
    take(j, "website", s.website, bad);
    take(j, "privacyPolicyPath", s.privacyPolicyPath, bad);
    take(j, "storeAppDetails", s.storeAppDetails, bad);
    // Moved only after the take() calls, which still read j.
    s.raw = std::move(j);
    if (bad.empty())
        Log::Info("settings: read " + path);
    else
        Log::Warning("settings: read " + path + "; \"" + bad + "\" is not a text, so its built-in value stays");
    return s;
}

const AppSettings& AppSettings::current() {
    Loaded& l = loaded();
    const std::string path = Assets::path("settings.json");
    if (!l.settings || l.path != path) {
        // Built-in settings from a failed read are kept too, so the file is not tried again on
        // each call. Replacing the object ends references returned earlier; do not hold one across
        // a change of asset folder.
        l.settings = std::make_unique<AppSettings>(load(path));
        l.path = path;
    }
    return *l.settings;
}

}  // namespace plat
