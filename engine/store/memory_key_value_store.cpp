/*
 * Puts gather in staged, CommitWrite moves them into values, and AbandonWrite or the next
 * BeginWrite drops whatever was not committed.
 */
#include "engine/store/memory_key_value_store.h"

namespace engine {

KeyValueStore::IoResult MemoryKeyValueStore::ReadValue(std::string_view key, std::optional<std::string>& value) const {
    value.reset();
    if (failReads) return {Io::Failed, "reads are failing"};
    // Staged wins: with 5 committed and 7 staged, a read gives 7 until staged is dropped.
    if (auto it = staged.find(key); it != staged.end()) {
        value = it->second;
    } else if (auto found = values.find(key); found != values.end()) {
        value = found->second;
    }
    // An absent key is also Ok, with value left empty.
    return {};
}

KeyValueStore::IoResult MemoryKeyValueStore::BeginWrite() {
    staged.clear();
    if (locked) return {Io::Busy, "the store is held by another program"};
    return {};
}

KeyValueStore::IoResult MemoryKeyValueStore::PutValue(std::string_view key, std::string_view valueText) {
    if (failWrites) return {Io::Failed, "writes are failing"};
    staged.insert_or_assign(std::string(key), std::string(valueText));
    return {};
}

KeyValueStore::IoResult MemoryKeyValueStore::CommitWrite() {
    // Tested before anything moves, so a failed commit leaves values untouched and staged still
    // filled.
    if (failWrites) return {Io::Failed, "writes are failing"};
    for (auto& [key, value] : staged) values.insert_or_assign(key, std::move(value));
    staged.clear();
    return {};
}

void MemoryKeyValueStore::AbandonWrite() { staged.clear(); }

}  // namespace engine
