// A store held by another program (another copy of the game, or someone's `sqlite3` in
// BEGIN EXCLUSIVE) never holds up the caller: writes wait, read back as they will be stored,
// land when the store is free, and never overwrite what the other program saved meanwhile.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/store/memory_key_value_store.h"
#include "engine/store/sqlite_key_value_store.h"
#include "tests/engine/store/store_test_support.h"

namespace engine {
namespace {

using store_test::LogCapture;
using store_test::TempDir;

// Another program's connection holding the whole store until it lets go.
class Holder {
public:
    explicit Holder(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db);
        Exec("BEGIN EXCLUSIVE");
    }
    ~Holder() {
        Release();
        sqlite3_close(db);
    }
    void Release() {
        if (sqlite3_get_autocommit(db) == 0) Exec("COMMIT");
    }
    void Exec(const std::string& sql) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    }

private:
    sqlite3* db = nullptr;
};

KeyValueStore::Fill AddCoins(int32_t amount) {
    return [amount](KeyValueStore::Batch& batch) {
        batch.SetInt("coins_collected", batch.GetInt("coins_collected") + amount);
    };
}

double MillisecondsOf(const std::function<void()>& fn) {
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

class HeldStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = SqliteKeyValueStore::Open(file);
        ASSERT_TRUE(store->SetInt("coins_collected", 150).Kept());
        store->SetObserver([this](std::string_view key, std::string_view value) {
            heard.push_back(std::string(key) + "=" + std::string(value));
        });
    }

    TempDir dir;
    std::filesystem::path file = dir / "progress.db";
    std::unique_ptr<SqliteKeyValueStore> store;
    std::vector<std::string> heard;
};

TEST_F(HeldStoreTest, AWriteWaitsWithoutHoldingUpTheCallerAndLandsOnceTheStoreIsFree) {
    auto holder = std::make_unique<Holder>(file);
    SaveResult result;
    const double ms = MillisecondsOf([&] { result = store->Transaction(AddCoins(10)); });
    EXPECT_EQ(result.Status(), SaveStatus::Pending);
    EXPECT_EQ(result.WrittenInt("coins_collected"), 160);
    EXPECT_LT(ms, 25.0) << "a held store must not stall a frame";
    EXPECT_EQ(store->GetInt("coins_collected"), 160) << "reads show what will be written";
    EXPECT_TRUE(heard.empty()) << "nothing is reported stored before it is";

    EXPECT_LT(MillisecondsOf([&] { EXPECT_EQ(store->RetryPendingWrites(), SaveStatus::Pending); }), 25.0);
    holder.reset();
    EXPECT_EQ(store->RetryPendingWrites(), SaveStatus::Saved);
    EXPECT_FALSE(store->HasPendingWrites());
    EXPECT_EQ(heard, std::vector<std::string>{"coins_collected=160"});
    store.reset();
    EXPECT_EQ(SqliteKeyValueStore::Open(file)->GetInt("coins_collected"), 160);
}

// Two copies of the game on one data folder each add to the purse: neither addition is lost,
// whether the second copy's write waited or not.
TEST_F(HeldStoreTest, TwoCopiesAddingCoinsNeverLoseAnUpdate) {
    auto other = SqliteKeyValueStore::Open(file);
    EXPECT_EQ(other->GetInt("coins_collected"), 150);  // both copies show 150
    ASSERT_EQ(other->Transaction(AddCoins(10)).Status(), SaveStatus::Saved);
    ASSERT_TRUE(store->Transaction(AddCoins(10)).Kept());
    EXPECT_EQ(store->GetInt("coins_collected"), 170);

    auto holder = std::make_unique<Holder>(file);
    ASSERT_EQ(store->Transaction(AddCoins(10)).Status(), SaveStatus::Pending);
    holder.reset();
    ASSERT_EQ(other->Transaction(AddCoins(30)).Status(), SaveStatus::Saved);  // lands first
    ASSERT_EQ(store->RetryPendingWrites(), SaveStatus::Saved);
    EXPECT_EQ(other->GetInt("coins_collected"), 210);
}

TEST_F(HeldStoreTest, WritesStillWaitingAtCloseLandIfTheStoreIsFreedInTime) {
    {
        Holder holder(file);
        ASSERT_EQ(store->SetInt("selected_level", 4).Status(), SaveStatus::Pending);
    }
    store.reset();
    EXPECT_EQ(SqliteKeyValueStore::Open(file)->GetInt("selected_level"), 4);
}

TEST(PendingWritesTest, AWaitingWriteThatThenFailsIsReportedAndReadsGoBackToTheStore) {
    MemoryKeyValueStore store;
    store.SetInt("coins_collected", 150);
    std::vector<std::string> failures;
    store.SetFailureObserver([&](std::string_view why) { failures.emplace_back(why); });
    LogCapture log;

    store.SetLocked(true);
    ASSERT_EQ(store.Transaction(AddCoins(50)).Status(), SaveStatus::Pending);
    EXPECT_EQ(store.GetInt("coins_collected"), 200);
    EXPECT_TRUE(failures.empty());
    store.SetLocked(false);
    store.SetFailWrites(true);  // freed, but the disk is full now
    EXPECT_EQ(store.RetryPendingWrites(), SaveStatus::Saved);
    EXPECT_FALSE(store.HasPendingWrites());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("writes are failing"), std::string::npos);
    EXPECT_EQ(store.GetInt("coins_collected"), 150);
    EXPECT_FALSE(log.Errors().empty());
}

// A read the store cannot answer is never taken for an absent key: 0 + 50 must not be
// written over a purse the disk failed to read.
TEST(PendingWritesTest, AReadThatFailsFailsTheTransactionThatNeededIt) {
    MemoryKeyValueStore store;
    store.SetInt("coins_collected", 620);
    int failures = 0;
    store.SetFailureObserver([&](std::string_view) { ++failures; });
    LogCapture log;

    store.SetFailReads(true);
    EXPECT_EQ(store.ReadInt("coins_collected"), std::nullopt);
    const SaveResult result = store.Transaction(AddCoins(50));
    store.SetFailReads(false);
    EXPECT_EQ(result.Status(), SaveStatus::Failed);
    EXPECT_TRUE(result.Written().empty());
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(store.GetInt("coins_collected"), 620);
}

}  // namespace
}  // namespace engine
