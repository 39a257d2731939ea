#pragma once
// One SQLite connection to the store's file, checked before the store trusts it: the
// file is a database, intact, and carries exactly the table this game creates.
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sqlite_store {

struct DatabaseCloser {
    void operator()(sqlite3* db) const;
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

/// What an attempt to connect found, and so what the store may do about it.
enum class Verdict {
    Usable,
    NotOurs,     ///< not a database, damaged, or someone else's: the only case to set the file aside
    IoError,     ///< the disk failed a read or write: worth another try, never a reason to set it aside
    Busy,        ///< another copy of the game is setting the file up: worth another try
    Unwritable,  ///< readable perhaps, but it cannot take writes now (read-only, full, held by another copy)
};

enum class Access { ReadWrite, ReadOnly };

struct Connection {
    Database db;
    Statement get;
    Statement set;
    Statement begin;
    Statement commit;
    Statement rollback;

    /// Connects to location (a path SQLite reads as a file name). On anything but Usable,
    /// returns null with why set; the file is left as it was found.
    static std::unique_ptr<Connection> Make(const std::string& location, Access access, Verdict& verdict,
                                            std::string& why);
    /// How long a busy store is waited for before a call gives up.
    void SetPatience(int milliseconds);

    ~Connection();
};

}  // namespace engine::sqlite_store
