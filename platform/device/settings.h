#pragma once
// The app's fixed facts that are settings rather than code: the product name, the package
// identifier, the maker's web addresses and the store's application page. Read from
// assets/settings.json; a missing or malformed file, or a missing or mistyped entry, leaves the
// built-in value, so the game never lacks an address.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace plat {

struct AppSettings {
    std::string productName = "Plenquor";
    std::string packageId = "com.plenquor.game";
    std::string website = "https://plenquor.example/";
    std::string privacyPolicyPath = "/privacy-policy";
    std::string storeAppDetails = "https://play.google.com/store/apps/details";
    // The whole document as read (an empty object when none was), for settings other parts add.
    nlohmann::json raw = nlohmann::json::object();

    // The website joined with the privacy path, with exactly one slash between them.
    std::string privacyPolicyUrl() const;
    // The store's application page of this app: the details address with id = package id.
    std::string storePageUrl() const;

    // Reads one file; writes one log line naming the file and what became of it.
    static AppSettings load(const std::string& path);
    // The same over bytes already read; where names them in the log line.
    static AppSettings parse(std::string_view text, const std::string& where);
    // The settings of the running app, read once from settings.json in the asset folder (again
    // if the app moves to another asset folder).
    static const AppSettings& current();
};

}  // namespace plat
