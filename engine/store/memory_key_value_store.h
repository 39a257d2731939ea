#pragma once
// The store kept in memory: the test double for modules that save progress, and the
// fallback when no file can hold the store.
#include <map>
#include <string>

#include "engine/store/key_value_store.h"

namespace engine {

class MemoryKeyValueStore final : public KeyValueStore {
public:
    /// While true, every set and transaction fails as a full disk would (nothing written),
    /// so callers' failure paths can be tested.
    bool FailWrites() const { return failWrites; }
    void SetFailWrites(bool fail) { failWrites = fail; }
    /// While true, every read fails as a disk error would.
    void SetFailReads(bool fail) { failReads = fail; }
    /// While true, the store behaves as one held by another program: writes wait.
    void SetLocked(bool locked) { this->locked = locked; }

protected:
    IoResult ReadValue(std::string_view key, std::optional<std::string>& value) const override;
    IoResult BeginWrite() override;
    IoResult PutValue(std::string_view key, std::string_view valueText) override;
    IoResult CommitWrite() override;
    void AbandonWrite() override;

private:
    std::map<std::string, std::string, std::less<>> values;
    std::map<std::string, std::string, std::less<>> staged;
    bool failWrites = false;
    bool failReads = false;
    bool locked = false;
};

}  // namespace engine
