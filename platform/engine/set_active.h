#pragma once
// Shows or hides an object that may be missing: scene fields are optional, and an object that is
// not there has nothing to show.
#include "platform/engine/object.h"
#include "platform/engine/ref.h"

namespace plat {

inline void SetActive(Object* obj, bool on) {
    if (obj) obj->SetActive(on);
}
inline void SetActive(const Ref<Object>& obj, bool on) { SetActive(obj.get(), on); }

}  // namespace plat
