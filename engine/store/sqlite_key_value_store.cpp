#include "engine/store/sqlite_key_value_store.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>

#include <spdlog/spdlog.h>

#include "engine/store/sqlite_connection.h"
#include "engine/store/store_files.h"

namespace engine {
namespace {

using sqlite_store::Access;
using sqlite_store::Connection;
using sqlite_store::Verdict;
using store_files::MoveAside;
using store_files::PathExists;
using store_files::SyncFolder;

// A disk error at open, or another copy setting the file up (SQLite does not always wait
// for it), is tried again this many times, a little later each time.
constexpr int OPEN_ATTEMPTS = 5;
constexpr int RETRY_PAUSE_MS = 20;
// Closing waits a little longer for a store held by another copy, not to lose what is pending.
constexpr int CLOSE_PATIENCE_MS = 500;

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

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    auto path = file;
    path += suffix;
    return path;
}

bool HoldsData(const std::filesystem::path& file) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    return !ec && size > 0;
}

// A "file:" address that reads the file as it stands, never looking for a log or a lock.
std::string ImmutableAddress(const std::filesystem::path& file) {
    std::string address = "file:";
    for (char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr char HEX[] = "0123456789ABCDEF";
            address += '%';
            address += HEX[(c >> 4) & 0xF];
            address += HEX[c & 0xF];
        } else {
            address += c;
        }
    }
    return address + "?immutable=1";
}

}  // namespace

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    // A name starting with "/" or "./" is never read by SQLite as ":memory:" or a "file:"
    // address, nor an empty name as a temporary database.
    const std::string location = (file.is_absolute() ? file : std::filesystem::path(".") / file).string();
    auto make = [&](Mode mode, std::unique_ptr<Connection> c, std::string problem) {
        return std::unique_ptr<SqliteKeyValueStore>(new SqliteKeyValueStore(std::move(c), file, mode, std::move(problem)));
    };

    Verdict verdict = Verdict::Usable;
    std::string why;
    bool movedAside = false;
    for (int attempt = 1; attempt <= OPEN_ATTEMPTS; ++attempt) {
        const bool existed = PathExists(file);
        auto connection = Connection::Make(location, Access::ReadWrite, verdict, why);
        if (connection) {
            if (!existed) SyncFolder(file);
            return make(Mode::Durable, std::move(connection), {});
        }
        if (verdict == Verdict::NotOurs && !movedAside && PathExists(file)) {
            std::string moveError;
            auto aside = MoveAside(file, moveError);
            if (!aside) {
                why += "; cannot move it aside: " + moveError;
                break;
            }
            spdlog::error("store: {} is not a usable store ({}); moved it to {} and started a fresh one",
                          file.string(), why, aside->string());
            SyncFolder(file);
            movedAside = true;
            --attempt;  // the fresh file gets its own tries
            continue;
        }
        if (verdict != Verdict::IoError && verdict != Verdict::Busy) break;
        if (attempt < OPEN_ATTEMPTS) spdlog::warn("store: cannot open {} yet ({}); trying again", file.string(), why);
        std::this_thread::sleep_for(std::chrono::milliseconds(RETRY_PAUSE_MS * attempt));
    }

    const std::string writeProblem = why;
    if (verdict != Verdict::NotOurs && PathExists(file)) {
        auto connection = Connection::Make(location, Access::ReadOnly, verdict, why);
        // A folder that cannot be written cannot take the log a read needs either; with no
        // log holding data, the file alone is the whole store and can be read as it stands.
        if (!connection && verdict == Verdict::Unwritable && !HoldsData(WithSuffix(file, "-wal")))
            connection = Connection::Make(ImmutableAddress(file), Access::ReadOnly, verdict, why);
        if (connection) {
            spdlog::error("store: {} cannot be written ({}); showing its progress read-only, nothing will be saved",
                          file.string(), writeProblem);
            return make(Mode::ReadOnly, std::move(connection), "the store can only be read: " + writeProblem);
        }
    }

    spdlog::error("store: cannot use {} ({}); left it as it is and keeping values in memory for this run",
                  file.string(), writeProblem);
    auto connection = Connection::Make(":memory:", Access::ReadWrite, verdict, why);
    if (!connection) {
        // Only an exhausted process gets here; there is nothing left to fall back to.
        spdlog::critical("store: cannot create an in-memory store either ({})", why);
        std::abort();
    }
    auto store = make(Mode::MemoryOnly, std::move(connection), "the store lives in memory only: " + writeProblem);
    store->file.clear();
    return store;
}

SqliteKeyValueStore::SqliteKeyValueStore(std::unique_ptr<Connection> c, std::filesystem::path f, Mode m,
                                         std::string p)
    : connection(std::move(c)), file(std::move(f)), mode(m), problem(std::move(p)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    if (!HasPendingWrites()) return;
    // SQLite does not always wait out a busy store by itself, so the tries are spread out too.
    connection->SetPatience(CLOSE_PATIENCE_MS / 10);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(CLOSE_PATIENCE_MS);
    while (RetryPendingWrites() == SaveStatus::Pending && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    FlushPendingBeforeClose();
}

std::string SqliteKeyValueStore::SaveProblem() const { return problem; }

KeyValueStore::IoResult SqliteKeyValueStore::Step(sqlite3_stmt* statement) const {
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return {};
    const int primary = rc & 0xff;
    const Io io = primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? Io::Busy : Io::Failed;
    return {io, std::string(sqlite3_errmsg(connection->db.get())) + " (code " + std::to_string(rc) + ")"};
}

KeyValueStore::IoResult SqliteKeyValueStore::ReadValue(std::string_view key, std::optional<std::string>& value) const {
    value.reset();
    sqlite3_stmt* get = connection->get.get();
    StatementUse use(get);
    BindText(get, 1, key);
    int rc = sqlite3_step(get);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get, 0));
        int size = sqlite3_column_bytes(get, 0);
        value = text != nullptr ? std::string(text, static_cast<size_t>(size)) : std::string();
        return {};
    }
    if (rc == SQLITE_DONE) return {};
    // Any failure, a busy one included, is a failed read: it never reads as "absent".
    return {Io::Failed, std::string(sqlite3_errmsg(connection->db.get())) + " (code " + std::to_string(rc) + ")"};
}

KeyValueStore::IoResult SqliteKeyValueStore::BeginWrite() {
    if (mode == Mode::ReadOnly) return {Io::Failed, problem};
    StatementUse use(connection->begin.get());
    return Step(connection->begin.get());
}

KeyValueStore::IoResult SqliteKeyValueStore::PutValue(std::string_view key, std::string_view valueText) {
    sqlite3_stmt* set = connection->set.get();
    StatementUse use(set);
    BindText(set, 1, key);
    BindText(set, 2, valueText);
    return Step(set);
}

KeyValueStore::IoResult SqliteKeyValueStore::CommitWrite() {
    IoResult result;
    {
        StatementUse use(connection->commit.get());
        result = Step(connection->commit.get());
    }
    if (result.io != Io::Failed) return result;
    // A commit whose sync failed may have left its frames, whole, in the log: unseen by this
    // connection, but a restart would replay them and hold a save the player was told had
    // failed. Folding the log's committed part into the file and emptying it drops them.
    AbandonWrite();
    sqlite3_exec(connection->db.get(), "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    return result;
}

void SqliteKeyValueStore::AbandonWrite() {
    // Some failures (a full disk) already ended the transaction inside SQLite.
    if (sqlite3_get_autocommit(connection->db.get()) != 0) return;
    StatementUse use(connection->rollback.get());
    sqlite3_step(connection->rollback.get());
}

}  // namespace engine
