// The durable store: values outlive the process, a broken file is set aside, and a failed
// write neither throws nor half-lands.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "engine/store/sqlite_key_value_store.h"
#include "tests/engine/store/store_test_support.h"

namespace engine {
namespace {

using store_test::LogCapture;
using store_test::ReadBytes;
using store_test::TempDir;
using store_test::WriteBytes;

// Runs SQL on the store's file through a second connection, as another program would.
void ExecOnFile(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The text is copied before sqlite3_free releases it, and stays empty when SQLite reports
    // none. The connection is closed before rc is checked, because a failing ASSERT returns at
    // once and would leave the file open.
    std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

std::filesystem::path Broken(const std::filesystem::path& file, int n) {
    auto path = file;
    path += ".broken-" + std::to_string(n);
    return path;
}

TEST(SqliteKeyValueStoreTest, ValuesOutliveTheStoreObject) {
    TempDir dir;
    // Neither folder exists yet, so Open has to create both before it can create the file.
    const auto file = dir / "nested" / "deeper" / "store.sqlite3";
    {
        auto store = SqliteKeyValueStore::Open(file);
        ASSERT_TRUE(store->IsDurable());
        EXPECT_EQ(store->File(), file);
        store->SetInt("coins_collected", 730);
        store->SetString("name", "Ann");
        // Replaces the string "Ann" under the same key: a key holds one value, whichever setter
        // wrote it last.
        store->SetInt("name", 3);
        ASSERT_TRUE(store->Transaction([](KeyValueStore::Batch& batch) {
            batch.SetInt("character_2", 1);
            batch.SetString("note", "two words");
        }));
    }
    // The inner scope has closed the first store, so these values can come only from the file.
    auto store = SqliteKeyValueStore::Open(file);
    EXPECT_EQ(store->GetInt("coins_collected"), 730);
    EXPECT_EQ(store->GetInt("name"), 3);
    EXPECT_EQ(store->GetInt("character_2"), 1);
    EXPECT_EQ(store->GetString("note"), "two words");
    EXPECT_FALSE(std::filesystem::exists(Broken(file, 1)));
}

// A trigger added behind the store's back makes SQLite refuse one key, mid-transaction.
class FailingKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = SqliteKeyValueStore::Open(file);
        ASSERT_TRUE(store->IsDurable());
        store->SetInt("coins_collected", 600);
        // Added after Open, since a file that already carries a trigger would be set aside. The
        // trigger fires for one key, so other writes still go through.
        ExecOnFile(file,
                   "CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'refused' "
                   "BEGIN SELECT RAISE(ABORT, 'forced failure'); END;");
        // Set after the coins are seeded, so `heard` starts empty and holds just what a test
        // itself stores.
        store->SetObserver([this](std::string_view key, std::string_view) { heard.emplace_back(key); });
    }

    // Order matters: `file` is built from `dir`, and members are destroyed in reverse, so the
    // store closes before its folder object goes away.
    TempDir dir;
    std::filesystem::path file = dir / "store.sqlite3";
    std::unique_ptr<SqliteKeyValueStore> store;
    std::vector<std::string> heard;
};

// The refused key sits second of three. The coins written before it must be rolled back from 100
// to 600, and character_3 after it must not land either. Observers hear nothing, not even about
// the write that had succeeded, and the whole transaction logs a single error.
TEST_F(FailingKeyTest, TransactionFailingMidwayLandsNothing) {
    LogCapture log;
    bool ok = store->Transaction([](KeyValueStore::Batch& batch) {
        batch.SetInt("coins_collected", 100);
        batch.SetInt("refused", 1);
        batch.SetInt("character_3", 1);
    }).Kept();
    EXPECT_FALSE(ok);
    EXPECT_EQ(store->GetInt("coins_collected"), 600);
    EXPECT_FALSE(store->HasKey("refused"));
    EXPECT_FALSE(store->HasKey("character_3"));
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(log.Errors().size(), 1u);

    // The failure left no transaction open: later writes land and persist.
    EXPECT_TRUE(store->Transaction([](KeyValueStore::Batch& batch) { batch.SetInt("character_3", 1); }));
    store->SetInt("coins_collected", 50);
    // Closes the store first, so the trigger is dropped with no other connection open and the
    // reopened store reads from disk.
    store.reset();
    ExecOnFile(file, "DROP TRIGGER refuse");  // a store carrying it would be set aside
    auto reopened = SqliteKeyValueStore::Open(file);
    EXPECT_EQ(reopened->GetInt("coins_collected"), 50);
    EXPECT_EQ(reopened->GetInt("character_3"), 1);
    EXPECT_FALSE(reopened->HasKey("refused"));
}

TEST_F(FailingKeyTest, FailedSetLogsOneLineAndDoesNotThrow) {
    LogCapture log;
    EXPECT_NO_THROW(store->SetInt("refused", 1));
    EXPECT_FALSE(store->HasKey("refused"));
    EXPECT_TRUE(heard.empty());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("refused"), std::string::npos);

    // One refused key must not spoil the store: the next set lands, and it is the first one the
    // observer hears of.
    store->SetInt("coins_collected", 5);
    EXPECT_EQ(store->GetInt("coins_collected"), 5);
    EXPECT_EQ(heard, std::vector<std::string>{"coins_collected"});
}

std::string OurStoreWithDamagedPages(const std::filesystem::path& scratch) {
    {
        auto store = SqliteKeyValueStore::Open(scratch);
        EXPECT_TRUE(store->Transaction([](KeyValueStore::Batch& batch) {
            for (int i = 0; i < 400; ++i) batch.SetString("key_" + std::to_string(i), std::string(300, 'v'));
        }));
    }
    // Read after the scope above has closed the store, when SQLite has folded the write-ahead log
    // into the main file; earlier, these bytes could lack most of the rows.
    std::string bytes = ReadBytes(scratch);
    // 400 values of 300 bytes come to 120,000, well over the 65,536 required here, so the damaged
    // range lies inside the file. EXPECT is used because ASSERT cannot appear in a function that
    // returns a value.
    EXPECT_GT(bytes.size(), 16u * 4096u);
    // Scribble over interior b-tree pages, leaving the header intact.
    for (size_t i = 4096 * 3; i < 4096 * 6; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 7));
    return bytes;
}

// A healthy SQLite file with a foreign table. Being readable is not enough to be taken for our
// store, and its rows must survive in the moved copy.
std::string OtherProgramsDatabase(const std::filesystem::path& scratch) {
    ExecOnFile(scratch, "CREATE TABLE scores (player TEXT, points INTEGER); INSERT INTO scores VALUES ('x', 1);");
    return ReadBytes(scratch);
}

// Sets the two header fields but creates no `kv` table, so a check of the header alone would
// accept it.
std::string OurMarksWithoutTheTable(const std::filesystem::path& scratch) {
    ExecOnFile(scratch, "PRAGMA application_id = 1181502317; PRAGMA user_version = 1; CREATE TABLE other (x);");
    return ReadBytes(scratch);
}

// Our store as the game leaves it, then changed by someone else with `sql`.
std::string OurStoreChangedWith(const std::filesystem::path& scratch, const std::string& sql) {
    // The temporary store is destroyed at the end of this statement, so it is closed before the
    // second connection changes the file. key_0 is a marker: the fresh store must not have it.
    SqliteKeyValueStore::Open(scratch)->SetInt("key_0", 5);
    ExecOnFile(scratch, sql);
    return ReadBytes(scratch);
}

std::string Garbage() {
    std::string bytes(8192, '\0');
    // Computed from the index, so every run gets the same bytes. Index 0 gives a zero byte, so the
    // start can never match SQLite's "SQLite format 3" header.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
    return bytes;
}

// `name` becomes the test's suffix, so it must be unique and alphanumeric. `make` is a plain
// function pointer, which a lambda converts to only if it captures nothing.
struct BrokenCase {
    const char* name;
    std::string (*make)(const std::filesystem::path& scratch);
};

class BrokenFileTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFileTest, IsMovedAsideAndAFreshStoreTakesItsPlace) {
    TempDir dir;
    const auto file = dir / "store.sqlite3";
    // Built under another name and copied over as bytes, so no side files from making it end up
    // beside the file under test.
    const std::string original = GetParam().make(dir / "scratch.sqlite3");
    ASSERT_FALSE(original.empty());
    WriteBytes(file, original);

    LogCapture log;
    {
        auto store = SqliteKeyValueStore::Open(file);
        ASSERT_TRUE(store->IsDurable());
        EXPECT_EQ(store->File(), file);
        EXPECT_FALSE(store->HasKey("key_0"));
        store->SetInt("coins_collected", 90);
    }
    // Compared inside EXPECT_TRUE so that a failure prints the message and not kilobytes of
    // binary.
    EXPECT_TRUE(ReadBytes(Broken(file, 1)) == original) << "the moved file differs from the original";
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(Broken(file, 1).string()), std::string::npos) << log.Errors()[0];

    // The replacement must itself pass the checks on the next open: no second broken file, and
    // still the one error from before.
    auto reopened = SqliteKeyValueStore::Open(file);
    EXPECT_EQ(reopened->GetInt("coins_collected"), 90);
    EXPECT_FALSE(std::filesystem::exists(Broken(file, 2)));
    EXPECT_EQ(log.Errors().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BrokenFileTest,
    ::testing::Values(BrokenCase{"Garbage", [](const std::filesystem::path&) { return Garbage(); }},
                      BrokenCase{"ShortText", [](const std::filesystem::path&) { return std::string("not a store\n"); }},
                      BrokenCase{"OtherProgramsDatabase", OtherProgramsDatabase},
                      BrokenCase{"OurMarksWithoutTheTable", OurMarksWithoutTheTable},
                      BrokenCase{"DamagedPages", OurStoreWithDamagedPages},
                      // Something that would run on a save, or refuse every save.
                      BrokenCase{"Trigger",
                                 [](const std::filesystem::path& p) {
                                     // Refuses every insert into `kv`, so a store accepted with it
                                     // could save nothing new.
                                     return OurStoreChangedWith(
                                         p, "CREATE TRIGGER t BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'no'); END;");
                                 }},
                      BrokenCase{"View",
                                 [](const std::filesystem::path& p) {
                                     // A view changes no row and blocks no write, yet an extra
                                     // object in the schema is enough to have the file set aside.
                                     return OurStoreChangedWith(p, "CREATE VIEW v AS SELECT key FROM kv;");
                                 }},
                      BrokenCase{"UniqueIndex",
                                 [](const std::filesystem::path& p) {
                                     // Two keys could then no longer share a value: with one
                                     // character unlocked as 1, unlocking a second as 1 would be
                                     // refused.
                                     return OurStoreChangedWith(p, "CREATE UNIQUE INDEX u ON kv (value);");
                                 }},
                      BrokenCase{"CheckConstraint",
                                 [](const std::filesystem::path& p) {
                                     // Rewrites the stored table definition in place, leaving the
                                     // rows alone. The existing value "5" satisfies the check, but
                                     // a two-character value such as "90" would be refused, so the
                                     // fault shows only in the table's SQL.
                                     return OurStoreChangedWith(
                                         p,
                                         "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = 'CREATE TABLE kv "
                                         "(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL CHECK (length(value) < 2)) "
                                         "WITHOUT ROWID' WHERE name = 'kv';");
                                 }}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST(SqliteKeyValueStoreTest, EachBreakageGetsItsOwnBrokenName) {
    TempDir dir;
    const auto file = dir / "store.sqlite3";
    LogCapture log;
    WriteBytes(file, "first garbage, long enough to be read as a header by anyone at all");
    // Closes the fresh store that replaced the first garbage, so the next WriteBytes can break the
    // same path again. The second move must pick number 2 and leave the first copy as it was.
    SqliteKeyValueStore::Open(file).reset();
    WriteBytes(file, "second garbage, just as long and just as useless as the first one");
    EXPECT_TRUE(SqliteKeyValueStore::Open(file)->IsDurable());
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(ReadBytes(Broken(file, 1)), "first garbage, long enough to be read as a header by anyone at all");
    EXPECT_EQ(ReadBytes(Broken(file, 2)), "second garbage, just as long and just as useless as the first one");
}

TEST(SqliteKeyValueStoreTest, LogLeftBesideABrokenFileMovesWithIt) {
    TempDir dir;
    const auto file = dir / "store.sqlite3";
    auto wal = file;
    // SQLite finds a log by name, the database's path plus "-wal". Left behind, this one would sit
    // beside the fresh store; moved to store.sqlite3.broken-1-wal, it still pairs with its own
    // file.
    wal += "-wal";
    WriteBytes(file, Garbage());
    WriteBytes(wal, "stale log");
    LogCapture log;
    auto store = SqliteKeyValueStore::Open(file);
    ASSERT_TRUE(store->IsDurable());
    auto movedWal = Broken(file, 1);
    movedWal += "-wal";
    EXPECT_EQ(ReadBytes(movedWal), "stale log");
    store->SetInt("a", 1);
    EXPECT_EQ(store->GetInt("a"), 1);
}

// Names SQLite would otherwise read as an in-memory database or an address.
TEST(SqliteKeyValueStoreTest, SpecialLookingRelativeNamesAreFiles) {
    TempDir dir;
    const auto previous = std::filesystem::current_path();
    // An absolute path would hide the special prefix, so the names are used relative to the
    // temporary folder.
    std::filesystem::current_path(dir.Path());
    for (const std::string name : {":memory:", "file:store.sqlite3?mode=memory"}) {
        // The store closes at the end of this line, so a database held in memory would be gone by
        // the read below.
        SqliteKeyValueStore::Open(name)->SetInt("coins_collected", 70);
        EXPECT_TRUE(std::filesystem::is_regular_file(dir.Path() / name)) << name;
        EXPECT_EQ(SqliteKeyValueStore::Open(name)->GetInt("coins_collected"), 70) << name;
    }
    // The working directory belongs to the whole process, so it is put back before `dir` is
    // destroyed and other tests run.
    std::filesystem::current_path(previous);
}

TEST(SqliteKeyValueStoreTest, UnusablePlaceFallsBackToMemory) {
    TempDir dir;
    WriteBytes(dir / "blocker", "a file where a folder should be");
    LogCapture log;
    // The parent is a regular file, so neither the folder nor the store can be created. Open still
    // returns a usable store, which reports itself as not durable, has an empty File() and logs
    // one error.
    auto store = SqliteKeyValueStore::Open(dir / "blocker" / "store.sqlite3");
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->IsDurable());
    EXPECT_TRUE(store->File().empty());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("memory"), std::string::npos);
    EXPECT_EQ(ReadBytes(dir / "blocker"), "a file where a folder should be");

    // Single sets and transactions both work in memory, so callers need no separate path for this
    // case.
    store->SetInt("coins_collected", 10);
    EXPECT_TRUE(store->Transaction([](KeyValueStore::Batch& batch) { batch.SetInt("character_1", 1); }));
    EXPECT_EQ(store->GetInt("coins_collected"), 10);
    EXPECT_EQ(store->GetInt("character_1"), 1);
}

}  // namespace
}  // namespace engine
