#pragma once
// The durable device store: one SQLite file, every set committed and synced before it
// returns, so a kill or power loss right after a set neither loses it nor damages the file.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/key_value_store.h"

struct sqlite3_stmt;

namespace engine {

namespace sqlite_store {
struct Connection;
}

class SqliteKeyValueStore final : public KeyValueStore {
public:
    enum class Mode {
        Durable,     ///< reads and writes the file
        ReadOnly,    ///< shows what the file holds; every write fails
        MemoryOnly,  ///< the file could not be read: values live for this run, the file is untouched
    };

    /// Opens (creating folders and file as needed) the store at file. Only a file that is
    /// not a database, is damaged, or holds what this game did not create is moved aside to
    /// "<file>.broken-<N>" for a fresh store. A disk error is tried again; a file that cannot
    /// be written opens read-only; one that cannot even be read leaves the values in memory.
    /// Never null.
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::filesystem::path& file);

    ~SqliteKeyValueStore() override;

    Mode StoreMode() const { return mode; }
    /// True when sets reach the file.
    bool IsDurable() const { return mode == Mode::Durable; }
    /// The file in use; empty when the store lives in memory.
    const std::filesystem::path& File() const { return file; }
    std::string SaveProblem() const override;

protected:
    IoResult ReadValue(std::string_view key, std::optional<std::string>& value) const override;
    IoResult BeginWrite() override;
    IoResult PutValue(std::string_view key, std::string_view valueText) override;
    IoResult CommitWrite() override;
    void AbandonWrite() override;

private:
    SqliteKeyValueStore(std::unique_ptr<sqlite_store::Connection> connection, std::filesystem::path file, Mode mode,
                        std::string problem);

    IoResult Step(sqlite3_stmt* statement) const;

    std::unique_ptr<sqlite_store::Connection> connection;
    std::filesystem::path file;
    Mode mode;
    std::string problem;  // why the store is not durable
};

}  // namespace engine
