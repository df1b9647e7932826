#pragma once
// The key-value store behind every lasting preference of the game.
//
// Rules every implementation keeps:
// - Integers are signed 32-bit, texts are byte strings (an empty text is a value, not an absence).
// - One value per key: writing a text replaces an integer under the same key and the reverse.
// - Reading a key that holds the other type yields the default passed to the read, exactly as an
//   absent key does. So a flag whose key was later reused for a text reads as "never set".
// - Keys are case-sensitive and compared byte for byte.
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct PrefEntry {
    std::string key;
    bool isText = false;
    int intValue = 0;       // when !isText
    std::string textValue;  // when isText
};

class PrefStore {
  public:
    virtual ~PrefStore();
    virtual int getInt(std::string_view key, int def = 0) = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual std::string getText(std::string_view key, std::string_view def = {}) = 0;
    virtual void setText(std::string_view key, std::string_view value) = 0;
    // Every key with its value, sorted by key (byte order); for the debug state dump.
    virtual std::vector<PrefEntry> all() = 0;
};

}  // namespace plat
