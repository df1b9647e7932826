#include "platform/store/pref_store.h"

namespace plat {

// Out of line so the vtable has one home.
PrefStore::~PrefStore() = default;

}  // namespace plat
