#pragma once
// The process-wide preference store and the stored properties over it. A property holds no copy:
// every get reads the store and every set writes it, so two properties on one key always agree.
//
//   static inline const plat::PrefInt GameStatus{"Gamestatus", 0};
//   if (GameStatus == 0) GameStatus = 1;
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/pref_store.h"

namespace plat {

namespace Prefs {
// A memory store until setStore is called (tests never touch the player's files by accident).
PrefStore& store();
// Replaces the store; null puts back a fresh memory store. Call while no other thread uses it.
void setStore(std::unique_ptr<PrefStore> store);
}  // namespace Prefs

struct PrefInt {
    const char* key;
    int def;

    int get() const;
    void set(int value) const;
    operator int() const { return get(); }
    const PrefInt& operator=(int value) const {
        set(value);
        return *this;
    }
};

struct PrefText {
    const char* key;
    const char* def;  // null reads as the empty text

    std::string get() const;
    void set(std::string_view value) const;
    operator std::string() const { return get(); }
    const PrefText& operator=(std::string_view value) const {
        set(value);
        return *this;
    }
};

}  // namespace plat
