#include "engine/store/sqlite_key_value_store.h"

#include <sqlite3.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include <spdlog/spdlog.h>

#include "engine/store/store_files.h"

namespace engine {
namespace {

using store_files::MoveAside;
using store_files::PathExists;
using store_files::SyncFolder;

// Marks the file as ours, so another program's database at our path is not mistaken for
// a store ("FlKm").
constexpr int APPLICATION_ID = 0x466C4B6D;
constexpr int SCHEMA_VERSION = 1;
// Only another copy of the game would hold the lock; wait for it rather than fail a set.
constexpr int BUSY_TIMEOUT_MS = 2000;

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Puts a cached statement back to its unbound start on every exit, so no read stays
// open (it would hold back checkpoints) and no binding outlives the caller's text.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* s) : statement(s) {}
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement;
};

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL; an empty view must stay an empty text.
    const char* data = text.data() != nullptr ? text.data() : "";
    return sqlite3_bind_text(statement, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

// Why a connection could not be made, and whether moving the file aside could help.
struct OpenFailure {
    int code = SQLITE_OK;
    std::string reason;
};

bool IsTransient(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
}

bool Exec(sqlite3* db, const char* sql, OpenFailure& failure) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    failure.code = rc;
    failure.reason = message != nullptr ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return false;
}

// Runs a one-row query and returns its first column as an int.
bool QueryInt(sqlite3* db, const char* sql, int& value, OpenFailure& failure) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (rc == SQLITE_OK) rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        value = sqlite3_column_int(raw, 0);
        return true;
    }
    failure.code = rc;
    failure.reason = sqlite3_errmsg(db);
    return false;
}

bool CheckIntegrity(sqlite3* db, OpenFailure& failure) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &raw, nullptr);
    Statement statement(raw);
    if (rc == SQLITE_OK) rc = sqlite3_step(raw);
    if (rc != SQLITE_ROW) {
        failure.code = rc;
        failure.reason = sqlite3_errmsg(db);
        return false;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    std::string verdict = text != nullptr ? text : "";
    if (verdict == "ok") return true;
    failure.code = SQLITE_CORRUPT;
    failure.reason = "integrity check failed: " + verdict;
    return false;
}

enum class Contents { Empty, Store };

// Reads only: a file that turns out not to be ours must be set aside byte for byte.
bool CheckContents(sqlite3* db, Contents& contents, OpenFailure& failure) {
    int applicationId = 0;
    int version = 0;
    int objects = 0;
    if (!QueryInt(db, "PRAGMA application_id", applicationId, failure) ||
        !QueryInt(db, "PRAGMA user_version", version, failure) ||
        !QueryInt(db, "SELECT count(*) FROM sqlite_schema", objects, failure)) {
        return false;
    }
    if (applicationId == 0 && version == 0 && objects == 0) {
        contents = Contents::Empty;
        return true;
    }
    if (applicationId != APPLICATION_ID || version != SCHEMA_VERSION) {
        failure.code = SQLITE_NOTADB;
        failure.reason = "not a store of this game (application id " + std::to_string(applicationId) +
                         ", schema version " + std::to_string(version) + ")";
        return false;
    }
    // Marked as ours but without the table in its shape: as useless as a foreign file.
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM kv LIMIT 0", -1, &raw, nullptr);
    Statement probe(raw);
    if (rc != SQLITE_OK) {
        failure.code = SQLITE_NOTADB;
        failure.reason = std::string("store table unusable: ") + sqlite3_errmsg(db);
        return false;
    }
    contents = Contents::Store;
    return true;
}

bool CreateSchema(sqlite3* db, OpenFailure& failure) {
    const std::string create =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
        "PRAGMA application_id = " + std::to_string(APPLICATION_ID) + ";"
        "PRAGMA user_version = " + std::to_string(SCHEMA_VERSION) + ";"
        "COMMIT;";
    if (Exec(db, create.c_str(), failure)) return true;
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

}  // namespace

struct SqliteKeyValueStore::Connection {
    Database db;
    Statement get;
    Statement has;
    Statement set;
    Statement begin;
    Statement commit;
    Statement rollback;

    static std::unique_ptr<Connection> Make(const std::string& location, OpenFailure& failure) {
        auto connection = std::make_unique<Connection>();
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(location.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        connection->db.reset(raw);
        if (rc != SQLITE_OK) {
            failure.code = rc;
            failure.reason = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
            return nullptr;
        }
        sqlite3* db = raw;
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
        if (sqlite3_db_readonly(db, "main") == 1) {
            failure.code = SQLITE_READONLY;
            failure.reason = "the file is read-only";
            return nullptr;
        }
        // The file may come from anywhere: its schema gets no trust, and until it has proved
        // to be ours nothing is written, not even at close (no checkpoint folds a log into it,
        // none is deleted), so a file that fails is moved aside as found.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        Contents contents = Contents::Empty;
        if (!Exec(db, "PRAGMA trusted_schema = OFF", failure) || !CheckIntegrity(db, failure) ||
            !CheckContents(db, contents, failure)) {
            return nullptr;
        }
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        // WAL with FULL sync: each commit is one synced append to the log (about 0.35 ms on
        // our disks, against 1.1-1.4 ms for a synced rollback journal).
        if (!Exec(db, "PRAGMA journal_mode = WAL", failure) ||
            !Exec(db, "PRAGMA synchronous = FULL", failure) ||
            (contents == Contents::Empty && !CreateSchema(db, failure))) {
            return nullptr;
        }
        if (!connection->Prepare(connection->get, "SELECT value FROM kv WHERE key = ?1", failure) ||
            !connection->Prepare(connection->has, "SELECT 1 FROM kv WHERE key = ?1", failure) ||
            !connection->Prepare(connection->set,
                                 "INSERT INTO kv (key, value) VALUES (?1, ?2) "
                                 "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                                 failure) ||
            !connection->Prepare(connection->begin, "BEGIN IMMEDIATE", failure) ||
            !connection->Prepare(connection->commit, "COMMIT", failure) ||
            !connection->Prepare(connection->rollback, "ROLLBACK", failure)) {
            return nullptr;
        }
        return connection;
    }

    bool Prepare(Statement& statement, const char* sql, OpenFailure& failure) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
        if (rc == SQLITE_OK) return true;
        failure.code = rc;
        failure.reason = sqlite3_errmsg(db.get());
        return false;
    }

    ~Connection() {
        // Statements go before the database they belong to.
        get.reset();
        has.reset();
        set.reset();
        begin.reset();
        commit.reset();
        rollback.reset();
    }
};

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    // A name starting with "/" or "./" is never read by SQLite as ":memory:" or a "file:"
    // address, nor an empty name as a temporary database.
    const std::string location = (file.is_absolute() ? file : std::filesystem::path(".") / file).string();
    const bool existed = PathExists(file);
    OpenFailure failure;
    auto connection = Connection::Make(location, failure);
    if (connection && !existed) SyncFolder(file);
    if (connection) return std::unique_ptr<SqliteKeyValueStore>(new SqliteKeyValueStore(std::move(connection), file, true));

    std::string problem = failure.reason;
    if (!IsTransient(failure.code) && PathExists(file)) {
        std::string moveError;
        if (auto aside = MoveAside(file, moveError)) {
            spdlog::error("store: {} is not a usable store ({}); moved it to {} and started a fresh one",
                          file.string(), failure.reason, aside->string());
            failure = OpenFailure{};
            connection = Connection::Make(location, failure);
            SyncFolder(file);
            if (connection) {
                return std::unique_ptr<SqliteKeyValueStore>(new SqliteKeyValueStore(std::move(connection), file, true));
            }
            problem = failure.reason;
        } else {
            problem += "; cannot move it aside: " + moveError;
        }
    }

    spdlog::error("store: cannot open {} ({}); keeping values in memory for this run", file.string(), problem);
    failure = OpenFailure{};
    connection = Connection::Make(":memory:", failure);
    if (!connection) {
        // Only an exhausted process gets here; there is nothing left to fall back to.
        spdlog::critical("store: cannot create an in-memory store either ({})", failure.reason);
        std::abort();
    }
    return std::unique_ptr<SqliteKeyValueStore>(new SqliteKeyValueStore(std::move(connection), {}, false));
}

SqliteKeyValueStore::SqliteKeyValueStore(std::unique_ptr<Connection> c, std::filesystem::path f, bool d)
    : connection(std::move(c)), file(std::move(f)), durable(d) {}

SqliteKeyValueStore::~SqliteKeyValueStore() = default;

bool SqliteKeyValueStore::Step(sqlite3_stmt* statement, std::string& error) const {
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    error = sqlite3_errmsg(connection->db.get());
    return false;
}

std::optional<std::string> SqliteKeyValueStore::ReadValue(std::string_view key) const {
    sqlite3_stmt* get = connection->get.get();
    StatementUse use(get);
    BindText(get, 1, key);
    int rc = sqlite3_step(get);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get, 0));
        int size = sqlite3_column_bytes(get, 0);
        return text != nullptr ? std::string(text, static_cast<size_t>(size)) : std::string();
    }
    if (rc != SQLITE_DONE) {
        spdlog::error("store: cannot read key '{}': {}", key, sqlite3_errmsg(connection->db.get()));
    }
    return std::nullopt;
}

bool SqliteKeyValueStore::ContainsKey(std::string_view key) const {
    sqlite3_stmt* has = connection->has.get();
    StatementUse use(has);
    BindText(has, 1, key);
    int rc = sqlite3_step(has);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        spdlog::error("store: cannot read key '{}': {}", key, sqlite3_errmsg(connection->db.get()));
    }
    return false;
}

bool SqliteKeyValueStore::WriteValue(std::string_view key, std::string_view valueText) {
    std::string error;
    {
        sqlite3_stmt* set = connection->set.get();
        StatementUse use(set);
        BindText(set, 1, key);
        BindText(set, 2, valueText);
        if (Step(set, error)) return true;
    }
    spdlog::error("store: cannot save key '{}': {}", key, error);
    return false;
}

bool SqliteKeyValueStore::WriteAll(const std::vector<std::pair<std::string, std::string>>& writes) {
    std::string error;
    std::string_view failedAt = writes.front().first;
    bool ok = false;
    {
        StatementUse use(connection->begin.get());
        ok = Step(connection->begin.get(), error);
    }
    for (size_t i = 0; ok && i < writes.size(); ++i) {
        sqlite3_stmt* set = connection->set.get();
        StatementUse use(set);
        BindText(set, 1, writes[i].first);
        BindText(set, 2, writes[i].second);
        ok = Step(set, error);
        failedAt = writes[i].first;
    }
    if (ok) {
        StatementUse use(connection->commit.get());
        ok = Step(connection->commit.get(), error);
    }
    if (ok) return true;
    RollBack();
    spdlog::error("store: cannot save {} keys together, none saved (at key '{}'): {}", writes.size(), failedAt,
                  error);
    return false;
}

void SqliteKeyValueStore::RollBack() {
    // Some failures (a full disk) already ended the transaction inside SQLite.
    if (sqlite3_get_autocommit(connection->db.get()) != 0) return;
    StatementUse use(connection->rollback.get());
    sqlite3_step(connection->rollback.get());
}

}  // namespace engine
