#include "engine/store/sqlite_connection.h"

#include <sqlite3.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace engine::sqlite_store {
namespace {

// Marks the file as ours, so another program's database at our path is not mistaken for
// a store ("FlKm").
constexpr int APPLICATION_ID = 0x466C4B6D;
constexpr int SCHEMA_VERSION = 1;
constexpr const char* TABLE = "kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID";
// Before the first frame another copy of the game may be creating the store: wait for it.
constexpr int OPEN_PATIENCE_MS = 2000;
// During play a set must not hold up a frame; a store that stays busy is tried again later.
constexpr int PLAY_PATIENCE_MS = 3;

Verdict Classify(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: return Verdict::NotOurs;
        case SQLITE_IOERR: return Verdict::IoError;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return Verdict::Busy;
        default: return Verdict::Unwritable;
    }
}

// Records why a step of the checks failed; always returns false so callers can return it.
struct Failure {
    Verdict& verdict;
    std::string& why;

    bool Code(int rc, const std::string& what) {
        verdict = Classify(rc);
        why = what;
        return false;
    }
    bool From(sqlite3* db, int rc) {
        return Code(rc, sqlite3_errmsg(db) + std::string(" (code ") + std::to_string(rc) + ")");
    }
    bool NotOurs(const std::string& what) {
        verdict = Verdict::NotOurs;
        why = what;
        return false;
    }
};

bool Exec(sqlite3* db, const std::string& sql, Failure& failure) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    std::string text = message != nullptr ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return failure.Code(rc, text + " (code " + std::to_string(rc) + ")");
}

// Runs a query to its end, collecting every row's first column as text.
bool QueryTexts(sqlite3* db, const char* sql, std::vector<std::string>& rows, Failure& failure, int columns = 1) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) return failure.From(db, rc);
    rows.clear();
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        std::string row;
        for (int i = 0; i < columns; ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, i));
            row += (i > 0 ? "|" : "") + std::string(text != nullptr ? text : "");
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) return failure.From(db, rc);
    return true;
}

bool QueryInt(sqlite3* db, const char* sql, int& value, Failure& failure) {
    std::vector<std::string> rows;
    if (!QueryTexts(db, sql, rows, failure)) return false;
    value = rows.empty() ? 0 : static_cast<int>(std::strtol(rows[0].c_str(), nullptr, 10));
    return true;
}

// A damaged page reads the same way every time; a disk's hiccup does not. So a failed
// verdict counts only when a second check agrees.
bool CheckIntegrity(sqlite3* db, Failure& failure) {
    std::vector<std::string> first;
    if (!QueryTexts(db, "PRAGMA integrity_check(1)", first, failure)) return false;
    if (first.size() == 1 && first[0] == "ok") return true;
    std::vector<std::string> second;
    if (!QueryTexts(db, "PRAGMA integrity_check(1)", second, failure)) return false;
    if (second.size() == 1 && second[0] == "ok")
        return failure.Code(SQLITE_IOERR, "integrity check failed once, then passed: the disk misread");
    return failure.NotOurs("integrity check failed: " + (second.empty() ? std::string("no verdict") : second[0]));
}

enum class Contents { Empty, Store };

// Reads only. The store must be exactly what this game creates: a trigger, view, index or
// constraint added by anyone else could run on a save or refuse every save.
bool CheckContents(sqlite3* db, Contents& contents, Failure& failure) {
    int applicationId = 0;
    int version = 0;
    std::vector<std::string> objects;
    // One read transaction: another copy creating the store meanwhile is seen whole or not at all.
    if (!Exec(db, "BEGIN", failure)) return false;
    const bool read = QueryInt(db, "PRAGMA application_id", applicationId, failure) &&
                      QueryInt(db, "PRAGMA user_version", version, failure) &&
                      QueryTexts(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema", objects, failure, 4);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (!read) return false;
    if (applicationId == 0 && version == 0 && objects.empty()) {
        contents = Contents::Empty;
        return true;
    }
    if (applicationId != APPLICATION_ID || version != SCHEMA_VERSION) {
        return failure.NotOurs("not a store of this game (application id " + std::to_string(applicationId) +
                               ", schema version " + std::to_string(version) + ")");
    }
    const std::string expected = std::string("table|kv|kv|CREATE TABLE ") + TABLE;
    for (const auto& object : objects)
        if (object != expected) return failure.NotOurs("holds something this game did not create: " + object);
    if (objects.empty()) return failure.NotOurs("marked as a store but without its table");
    contents = Contents::Store;
    return true;
}

// One transaction, and harmless to repeat: two copies starting together on a new file both
// end with the same store.
bool CreateSchema(sqlite3* db, Failure& failure) {
    const std::string create = std::string("BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS ") + TABLE + ";" +
                               "PRAGMA application_id = " + std::to_string(APPLICATION_ID) + ";" +
                               "PRAGMA user_version = " + std::to_string(SCHEMA_VERSION) + ";" + "COMMIT;";
    if (Exec(db, create, failure)) return true;
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool Prepare(sqlite3* db, Statement& statement, const char* sql, Failure& failure) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return rc == SQLITE_OK || failure.From(db, rc);
}

}  // namespace

void DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

std::unique_ptr<Connection> Connection::Make(const std::string& location, Access access, Verdict& verdict,
                                             std::string& why) {
    Failure failure{verdict, why};
    auto connection = std::make_unique<Connection>();
    const bool writable = access == Access::ReadWrite;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(location.c_str(), &raw,
                             writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                             nullptr);
    connection->db.reset(raw);
    if (rc != SQLITE_OK) {
        failure.Code(rc, raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
        return nullptr;
    }
    sqlite3* db = raw;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, OPEN_PATIENCE_MS);
    // The file may come from anywhere: its schema gets no trust, and until the whole
    // connection is made nothing is written, not even at close (no checkpoint folds a log
    // into it, none is deleted), so a file that fails is left as found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (writable && sqlite3_db_readonly(db, "main") == 1) {
        failure.Code(SQLITE_READONLY, "the file is read-only");
        return nullptr;
    }
    Contents contents = Contents::Empty;
    if (!Exec(db, "PRAGMA trusted_schema = OFF", failure) || !CheckIntegrity(db, failure) ||
        !CheckContents(db, contents, failure)) {
        return nullptr;
    }
    if (!writable && contents == Contents::Empty) {
        failure.Code(SQLITE_READONLY, "the file holds no store yet and cannot be written");
        return nullptr;
    }
    if (writable) {
        // WAL with FULL sync: each commit is one synced append to the log (about 0.35 ms on
        // our disks, against 1.1-1.4 ms for a synced rollback journal).
        std::vector<std::string> mode;
        if (!QueryTexts(db, "PRAGMA journal_mode = WAL", mode, failure)) return nullptr;
        const char* wanted = location == ":memory:" ? "memory" : "wal";
        if (mode.empty() || mode[0] != wanted) {
            failure.Code(SQLITE_READONLY, "cannot keep a write-ahead log beside the file");
            return nullptr;
        }
        if (!Exec(db, "PRAGMA synchronous = FULL", failure)) return nullptr;
        if (contents == Contents::Empty && (!CreateSchema(db, failure) || !CheckContents(db, contents, failure)))
            return nullptr;
    }
    if (!Prepare(db, connection->get, "SELECT value FROM kv WHERE key = ?1", failure)) return nullptr;
    if (writable &&
        (!Prepare(db, connection->set,
                  "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                  failure) ||
         !Prepare(db, connection->begin, "BEGIN IMMEDIATE", failure) ||
         !Prepare(db, connection->commit, "COMMIT", failure) ||
         !Prepare(db, connection->rollback, "ROLLBACK", failure))) {
        return nullptr;
    }
    if (writable) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    connection->SetPatience(PLAY_PATIENCE_MS);
    verdict = Verdict::Usable;
    return connection;
}

void Connection::SetPatience(int milliseconds) { sqlite3_busy_timeout(db.get(), milliseconds); }

Connection::~Connection() {
    // Statements go before the database they belong to.
    get.reset();
    set.reset();
    begin.reset();
    commit.reset();
    rollback.reset();
}

}  // namespace engine::sqlite_store
