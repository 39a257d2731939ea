#pragma once
// The durable device store: one SQLite file, every set committed and synced before it
// returns, so a kill or power loss right after a set neither loses it nor damages the file.
#include <filesystem>
#include <memory>

#include "engine/store/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteKeyValueStore final : public KeyValueStore {
public:
    /// Opens (creating folders and file as needed) the store at file. A file that is not a
    /// usable store is moved aside to "<file>.broken-<N>" and a fresh store takes its place;
    /// if no file can be used at all the values live in memory for this run. Never null.
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::filesystem::path& file);

    ~SqliteKeyValueStore() override;

    /// False when Open fell back to memory: values will not outlive the process.
    bool IsDurable() const { return durable; }
    /// The file in use; empty when the store lives in memory.
    const std::filesystem::path& File() const { return file; }

protected:
    std::optional<std::string> ReadValue(std::string_view key) const override;
    bool ContainsKey(std::string_view key) const override;
    bool WriteValue(std::string_view key, std::string_view valueText) override;
    bool WriteAll(const std::vector<std::pair<std::string, std::string>>& writes) override;

private:
    struct Connection;
    SqliteKeyValueStore(std::unique_ptr<Connection> connection, std::filesystem::path file, bool durable);

    bool Step(sqlite3_stmt* statement, std::string& error) const;
    void RollBack();

    std::unique_ptr<Connection> connection;
    std::filesystem::path file;
    bool durable;
};

}  // namespace engine
