#pragma once
// The ten skins in list order, which of them are priced in stars and at what, and whether one has
// been bought. The skin screen's use buttons, its buy buttons and the recolouring of the app shell
// all read this one table.
#include <array>
#include <string>
#include <string_view>

#include "platform/store/prefs.h"

namespace skin_catalogue {

inline constexpr std::array<const char*, 10> kSkins = {"Day",    "Night",  "Quiet", "Purple", "Fall",
                                                       "Winter", "Spring", "Candy", "Summer", "Pattern"};

struct Priced {
    const char* name;
    int price;  // stars
};
inline constexpr std::array<Priced, 6> kPriced = {
    {{"Fall", 1000}, {"Winter", 1000}, {"Spring", 2500}, {"Candy", 2500}, {"Summer", 5000}, {"Pattern", 5000}}};

// Night, Purple and Pattern take the dark set of pictures and white labels.
inline bool IsDarkSkin(std::string_view name) { return name == "Night" || name == "Purple" || name == "Pattern"; }

// The price in stars, or 0 for a free skin.
inline int PriceOf(std::string_view name) {
    for (const Priced& p : kPriced)
        if (name == p.name) return p.price;
    return 0;
}

// "Fall" + "Btn": 1 once bought, absent before.
inline std::string PurchaseKey(std::string_view name) { return std::string(name) + "Btn"; }

inline bool IsBought(std::string_view name) { return plat::Prefs::store().getInt(PurchaseKey(name), 0) != 0; }
inline void MarkBought(std::string_view name) { plat::Prefs::store().setInt(PurchaseKey(name), 1); }

// Free skins are always owned; a priced one once its purchase key is set.
inline bool IsOwned(std::string_view name) { return PriceOf(name) == 0 || IsBought(name); }

}  // namespace skin_catalogue
