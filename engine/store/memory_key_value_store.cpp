/*
 * Keeps the store's values in memory, so they last no longer than this object. While failWrites is
 * set both write primitives log and refuse before touching the values, and reads go on working.
 */
#include "engine/store/memory_key_value_store.h"

#include <spdlog/spdlog.h>

namespace engine {

std::optional<std::string> MemoryKeyValueStore::ReadValue(std::string_view key) const {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

bool MemoryKeyValueStore::ContainsKey(std::string_view key) const {
    return values.find(key) != values.end();
}

bool MemoryKeyValueStore::WriteValue(std::string_view key, std::string_view valueText) {
    if (failWrites) {
        spdlog::error("store: cannot save key '{}': writes are failing", key);
        return false;
    }
    auto it = values.find(key);
    // An existing key only has its text replaced; a key string is built just for a new entry.
    if (it != values.end()) {
        it->second.assign(valueText);
    } else {
        values.emplace(std::string(key), std::string(valueText));
    }
    return true;
}

bool MemoryKeyValueStore::WriteAll(const std::vector<std::pair<std::string, std::string>>& writes) {
    // Testing once before the loop means a refused batch changes no key, which Transaction relies
    // on.
    if (failWrites) {
        spdlog::error("store: cannot save {} keys together: writes are failing", writes.size());
        return false;
    }
    for (const auto& [key, value] : writes) values.insert_or_assign(key, value);
    return true;
}

}  // namespace engine
