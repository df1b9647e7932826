#pragma once
// The names keys go by in scripts, logs and dumps ("Escape", "1", "Left"), in one table.
#include <string_view>

#include "platform/input/input_event.h"

namespace plat {

// Key::None for a name that is no key. Letters and "Escape"/"Space" are accepted in either case.
Key keyByName(std::string_view name);
const char* keyName(Key key);

}  // namespace plat
