/*
 * Keeps preferences in an ordered map whose values are either an int or a string, with one mutex
 * held for the length of each call. Reads return copies and never insert, so asking for an absent
 * key leaves no trace in all().
 */
#include "platform/store/memory_pref_store.h"

namespace plat {

int MemoryPrefStore::getInt(std::string_view key, int def) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    // get_if gives null when the key holds a text, which leads to the same default as an absent
    // key.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : def;
}

void MemoryPrefStore::setInt(std::string_view key, int value) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = values_.find(key);
    // Only a new key is copied into a string; assigning to an existing entry also switches its
    // type if needed.
    if (it == values_.end())
        values_.emplace(std::string(key), value);
    else
        it->second = value;
}

std::string MemoryPrefStore::getText(std::string_view key, std::string_view def) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(def);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(def);
}

void MemoryPrefStore::setText(std::string_view key, std::string_view value) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::string(value));
    else
        it->second = std::string(value);
}

std::vector<PrefEntry> MemoryPrefStore::all() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<PrefEntry> out;
    out.reserve(values_.size());
    // The map's order already gives the byte-order sorting that all() promises.
    for (const auto& [key, value] : values_) {
        PrefEntry e;
        e.key = key;
        if (const int* i = std::get_if<int>(&value)) {
            e.intValue = *i;
        } else {
            e.isText = true;
            e.textValue = std::get<std::string>(value);
        }
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace plat
