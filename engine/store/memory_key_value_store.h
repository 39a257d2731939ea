#pragma once
// The store kept in memory: the test double for modules that save progress, and the
// fallback when no file can hold the store.
#include <map>
#include <string>

#include "engine/store/key_value_store.h"

namespace engine {

class MemoryKeyValueStore final : public KeyValueStore {
public:
    /// While true, every set and transaction fails as a full disk would (one log line,
    /// nothing written), so callers' failure paths can be tested.
    bool FailWrites() const { return failWrites; }
    void SetFailWrites(bool fail) { failWrites = fail; }

protected:
    std::optional<std::string> ReadValue(std::string_view key) const override;
    bool ContainsKey(std::string_view key) const override;
    bool WriteValue(std::string_view key, std::string_view valueText) override;
    bool WriteAll(const std::vector<std::pair<std::string, std::string>>& writes) override;

private:
    std::map<std::string, std::string, std::less<>> values;
    bool failWrites = false;
};

}  // namespace engine
