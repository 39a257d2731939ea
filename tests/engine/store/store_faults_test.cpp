// The durable store under a failing disk: faults at open never cost the player's progress,
// and a fault during a transaction lands all of it or none, exactly as the result says.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/store/sqlite_key_value_store.h"
#include "tests/engine/store/fault_vfs.h"
#include "tests/engine/store/store_test_support.h"

namespace engine {
namespace {

using store_test::FaultOp;
using store_test::FaultPlan;
using store_test::FaultVfs;
using store_test::LogCapture;
using store_test::ReadBytes;
using store_test::TempDir;

using Values = std::map<std::string, std::string>;

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    auto path = file;
    path += suffix;
    return path;
}

// The player's progress, written by a clean run of the game before the faults begin.
const Values PROGRESS = {{"coins_collected", "620"}, {"max_level_unlocked", "14"}, {"character_3", "1"}};

void Seed(const std::filesystem::path& file, const Values& values = PROGRESS) {
    auto store = SqliteKeyValueStore::Open(file);
    ASSERT_TRUE(store->IsDurable());
    for (const auto& [key, value] : values) ASSERT_TRUE(store->SetString(key, value).Kept());
}

// As Seed, by a run that then dies: the progress is still in the write-ahead log.
void SeedLeavingTheLog(const std::filesystem::path& file) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SqliteKeyValueStore::Open(file);
        for (const auto& [key, value] : PROGRESS) store->SetString(key, value);
        _exit(0);  // no close, so no checkpoint
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
}

// Every key of `expected`, read back; "(absent)" for a missing one.
Values ReadBack(KeyValueStore& store, const Values& expected) {
    Values seen;
    for (const auto& [key, value] : expected) seen[key] = store.GetString(key, "(absent)");
    return seen;
}

class StoreFaultTest : public ::testing::Test {
protected:
    void SetUp() override { vfs.Disarm(); }
    void TearDown() override { vfs.Disarm(); }

    FaultVfs& vfs = FaultVfs::Installed();
    TempDir dir;
    std::filesystem::path file = dir / "progress.db";
};

TEST_F(StoreFaultTest, ADiskErrorOnAnyReadAtOpenKeepsTheProgress) {
    Seed(file);
    vfs.Arm({});
    SqliteKeyValueStore::Open(file).reset();
    const int reads = vfs.Count(FaultOp::Read);
    ASSERT_GT(reads, 2);

    for (int k = 1; k <= reads; ++k) {
        LogCapture log;
        vfs.Arm({FaultOp::Read, k, SQLITE_IOERR_READ});
        auto store = SqliteKeyValueStore::Open(file);
        vfs.Disarm();
        EXPECT_TRUE(store->IsDurable()) << "read " << k;
        EXPECT_EQ(ReadBack(*store, PROGRESS), PROGRESS) << "read " << k;
        EXPECT_FALSE(std::filesystem::exists(WithSuffix(file, ".broken-1"))) << "read " << k;
    }
}

struct OpenFaultCase {
    const char* name;
    FaultPlan plan;
    SqliteKeyValueStore::Mode mode;
};

class OpenFaultTest : public StoreFaultTest, public ::testing::WithParamInterface<OpenFaultCase> {};

// A full disk, a file or folder that cannot be written, a disk that cannot be read: the
// player's file stays exactly as it was, and whatever can be shown of it is shown.
TEST_P(OpenFaultTest, LeavesTheFileAsItWasAndNeverSetsItAside) {
    const OpenFaultCase& c = GetParam();
    SeedLeavingTheLog(file);
    const std::string bytes = ReadBytes(file);
    const std::string log = ReadBytes(WithSuffix(file, "-wal"));
    ASSERT_FALSE(log.empty()) << "the progress waits in the log";

    LogCapture capture;
    vfs.Arm(c.plan);
    {
        auto store = SqliteKeyValueStore::Open(file);
        EXPECT_EQ(store->StoreMode(), c.mode) << store->SaveProblem();
        if (c.mode != SqliteKeyValueStore::Mode::MemoryOnly) {
            EXPECT_EQ(ReadBack(*store, PROGRESS), PROGRESS);
        }
        if (c.mode != SqliteKeyValueStore::Mode::Durable) {
            EXPECT_FALSE(store->SaveProblem().empty());
        }
        const SaveResult set = store->SetInt("coins_collected", 630);
        if (c.mode == SqliteKeyValueStore::Mode::MemoryOnly) {
            EXPECT_TRUE(set.Kept());  // kept for this run
        } else {
            EXPECT_EQ(set.Status(), SaveStatus::Failed);
            EXPECT_EQ(store->GetInt("coins_collected"), 620) << "a failed set shows what is stored";
        }
    }
    vfs.Disarm();
    EXPECT_EQ(ReadBytes(file), bytes);
    EXPECT_EQ(ReadBytes(WithSuffix(file, "-wal")), log);
    EXPECT_FALSE(std::filesystem::exists(WithSuffix(file, ".broken-1")));
    EXPECT_EQ(ReadBack(*SqliteKeyValueStore::Open(file), PROGRESS), PROGRESS);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, OpenFaultTest,
    ::testing::Values(
        OpenFaultCase{"FullDisk", {FaultOp::Write, 1, SQLITE_FULL, FaultPlan::Kill::No, true},
                      SqliteKeyValueStore::Mode::Durable},
        OpenFaultCase{"ReadOnlyFileAndFolder", {FaultOp::Write, 0, SQLITE_OK, FaultPlan::Kill::No, false, true},
                      SqliteKeyValueStore::Mode::ReadOnly},
        OpenFaultCase{"EveryReadFails", {FaultOp::Read, 1, SQLITE_IOERR_READ, FaultPlan::Kill::No, true},
                      SqliteKeyValueStore::Mode::MemoryOnly}),
    [](const auto& info) { return std::string(info.param.name); });

// Keys of a purchase: the coins go down as the golfer is unlocked and chosen.
const Values BEFORE = {{"coins_collected", "600"}, {"character_3", "(absent)"}, {"selected_character", "0"}};
const Values AFTER = {{"coins_collected", "100"}, {"character_3", "1"}, {"selected_character", "3"}};

SaveResult Buy(KeyValueStore& store) {
    return store.Transaction([](KeyValueStore::Batch& batch) {
        const int32_t coins = batch.GetInt("coins_collected");
        batch.SetInt("coins_collected", coins - 500);
        batch.SetInt("character_3", 1);
        batch.SetInt("selected_character", 3);
    });
}

// Every read, write and sync of a transaction in turn fails (as a full disk or a failing
// one would): the store holds the values from before or after it, as its result says, in
// this run and after a restart.
TEST_F(StoreFaultTest, AFaultAnywhereInATransactionLandsAllOfItOrNoneAsReported) {
    auto seed = [&] {
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directories(dir.Path());
        Seed(file, {{"coins_collected", "600"}, {"selected_character", "0"}});
    };
    seed();
    std::map<FaultOp, int> counts;
    {
        auto store = SqliteKeyValueStore::Open(file);
        vfs.Arm({});
        ASSERT_TRUE(Buy(*store).Kept());
        for (FaultOp op : {FaultOp::Read, FaultOp::Write, FaultOp::Sync}) counts[op] = vfs.Count(op);
    }
    ASSERT_GT(counts[FaultOp::Write], 0);
    ASSERT_GT(counts[FaultOp::Sync], 0);

    const std::vector<std::pair<FaultOp, int>> faults = {
        {FaultOp::Read, SQLITE_IOERR_READ}, {FaultOp::Write, SQLITE_FULL}, {FaultOp::Write, SQLITE_IOERR_WRITE},
        {FaultOp::Sync, SQLITE_IOERR_FSYNC}, {FaultOp::Sync, SQLITE_FULL}};
    int runs = 0;
    for (const auto& [op, code] : faults) {
        for (int k = 1; k <= counts[op]; ++k, ++runs) {
            seed();
            LogCapture log;
            auto store = SqliteKeyValueStore::Open(file);
            vfs.Arm({op, k, code});
            const SaveResult result = Buy(*store);
            const Values shown = ReadBack(*store, AFTER);
            vfs.Disarm();
            const Values& expected = result.Kept() ? AFTER : BEFORE;
            const std::string where = "fault " + std::to_string(code) + " at call " + std::to_string(k);
            EXPECT_EQ(result.Status() == SaveStatus::Pending, false) << where;
            EXPECT_EQ(shown, expected) << where;
            store.reset();
            auto reopened = SqliteKeyValueStore::Open(file);
            EXPECT_TRUE(reopened->IsDurable()) << where;
            EXPECT_EQ(ReadBack(*reopened, AFTER), expected) << where << ", after a restart";
            EXPECT_FALSE(std::filesystem::exists(WithSuffix(file, ".broken-1"))) << where;
        }
    }
    EXPECT_GT(runs, 4);
    std::printf("reads %d writes %d syncs %d\n", counts[FaultOp::Read], counts[FaultOp::Write], counts[FaultOp::Sync]);
}

// Two copies of the game started at the same moment on a new data folder end with one
// store between them, neither set aside nor kept in memory.
TEST(TwoCopiesTest, StartingTogetherShareOneStore) {
    constexpr int COPIES = 4;
    for (int round = 0; round < 8; ++round) {
        TempDir dir;
        const auto file = dir / "progress.db";
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < COPIES; ++i) {
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(go[1]);
                char byte = 0;
                if (read(go[0], &byte, 1) != 0) _exit(3);  // every copy starts when the pipe closes
                auto store = SqliteKeyValueStore::Open(file);
                // Kept: saved, or waiting for another copy and saved by the time this one closes.
                const bool ok = store->IsDurable() && store->SetInt("copy_" + std::to_string(i), i).Kept();
                store.reset();
                _exit(ok ? 0 : 1);
            }
            children.push_back(child);
        }
        close(go[0]);
        close(go[1]);
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        auto store = SqliteKeyValueStore::Open(file);
        for (int i = 0; i < COPIES; ++i) EXPECT_EQ(store->GetInt("copy_" + std::to_string(i), -1), i);
        EXPECT_FALSE(std::filesystem::exists(WithSuffix(file, ".broken-1"))) << "round " << round;
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The process dies right after a transaction failed (no clean close): a restart must still
// find what the result said.
TEST_F(StoreFaultTest, AFailedTransactionStaysUndoneWhenTheProcessDiesRightAfter) {
    const std::vector<std::pair<FaultOp, int>> faults = {
        {FaultOp::Write, SQLITE_FULL}, {FaultOp::Write, SQLITE_IOERR_WRITE}, {FaultOp::Sync, SQLITE_IOERR_FSYNC}};
    for (const auto& [op, code] : faults) {
        for (int k = 1; k <= 3; ++k) {
            std::filesystem::remove_all(dir.Path());
            std::filesystem::create_directories(dir.Path());
            Seed(file, {{"coins_collected", "600"}, {"selected_character", "0"}});
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                LogCapture quiet;
                auto store = SqliteKeyValueStore::Open(file);
                vfs.Arm({op, k, code});
                const SaveResult result = Buy(*store);
                vfs.Disarm();
                _exit(result.Kept() ? 10 : 11);  // no close: as a kill would leave it
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            const bool kept = WEXITSTATUS(status) == 10;
            auto reopened = SqliteKeyValueStore::Open(file);
            EXPECT_EQ(ReadBack(*reopened, AFTER), kept ? AFTER : BEFORE)
                << "fault " << code << " at call " << k << (kept ? " (kept)" : " (failed)");
        }
    }
}

}  // namespace
}  // namespace engine
