#pragma once
// A preference store that lives and dies with the process: for tests, and the fallback when no
// database can be kept.
#include <map>
#include <mutex>
#include <string>
#include <variant>

#include "platform/store/pref_store.h"

namespace plat {

class MemoryPrefStore final : public PrefStore {
  public:
    int getInt(std::string_view key, int def = 0) override;
    void setInt(std::string_view key, int value) override;
    std::string getText(std::string_view key, std::string_view def = {}) override;
    void setText(std::string_view key, std::string_view value) override;
    std::vector<PrefEntry> all() override;

  private:
    std::mutex mutex_;
    std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
};

}  // namespace plat
