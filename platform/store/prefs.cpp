/*
 * Owns the current store in a function-local static, built on first use, so a property used during
 * static initialisation still finds one. Properties look it up on each access.
 */
#include "platform/store/prefs.h"

#include "platform/store/memory_pref_store.h"

namespace plat {
namespace {
std::unique_ptr<PrefStore>& current() {
    static std::unique_ptr<PrefStore> store = std::make_unique<MemoryPrefStore>();
    return store;
}
}  // namespace

PrefStore& Prefs::store() {
    return *current();
}

void Prefs::setStore(std::unique_ptr<PrefStore> store) {
    // The old store is destroyed here, so references obtained from store() end with it.
    current() = store ? std::move(store) : std::make_unique<MemoryPrefStore>();
}

int PrefInt::get() const {
    return Prefs::store().getInt(key, def);
}
void PrefInt::set(int value) const {
    Prefs::store().setInt(key, value);
}

std::string PrefText::get() const {
    return Prefs::store().getText(key, def ? def : "");
}
void PrefText::set(std::string_view value) const {
    Prefs::store().setText(key, value);
}

}  // namespace plat
