// A process that dies right after a set (crash, abort, kill by the system) must not lose
// that value nor leave a file the next launch has to throw away.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "engine/store/sqlite_key_value_store.h"
#include "tests/engine/store/store_test_support.h"

namespace engine {
namespace {

using store_test::LogCapture;
using store_test::TempDir;

enum class Death { Exit, Abort, Kill };

// Appends to the full file name without a separator: store.sqlite3 becomes store.sqlite3.broken-1,
// in the same folder.
std::filesystem::path Broken1(const std::filesystem::path& file) {
    auto path = file;
    path += ".broken-1";
    return path;
}

class DeathRightAfterSetTest : public ::testing::TestWithParam<Death> {};

// The child writes through its own store and dies without closing it; the parent then opens the
// same file and looks for the values.
TEST_P(DeathRightAfterSetTest, KeepsTheValue) {
    TempDir dir;
    const auto file = dir / "store.sqlite3";
    // Used only by the Kill case, where one byte tells the parent that both writes have returned.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        // A zero core size keeps the deliberate abort from leaving a core dump behind.
        rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        auto store = SqliteKeyValueStore::Open(file);
        store->SetInt("coins_collected", 1234);
        store->Transaction([](KeyValueStore::Batch& batch) {
            batch.SetInt("character_4", 1);
            batch.SetString("note", "after");
        });
        switch (GetParam()) {
            // Unlike exit, _exit runs no destructors or atexit handlers, so the store gets no
            // chance to tidy up.
            case Death::Exit: _exit(0);
            case Death::Abort: std::abort();
            case Death::Kill:
                (void)!write(ready[1], "k", 1);
                // Waits for the signal, so the child can't fall through into the parent's half of
                // the test.
                for (;;) pause();
        }
    }
    // With the parent's write end closed, a child that dies early makes the read below return 0
    // and fail the assertion instead of blocking forever.
    close(ready[1]);
    if (GetParam() == Death::Kill) {
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        kill(child, SIGKILL);
    }
    close(ready[0]);
    int status = 0;
    // Reaping the child first means it has ended, and its file locks are gone, before the store is
    // opened again.
    ASSERT_EQ(waitpid(child, &status, 0), child);

    LogCapture log;
    auto store = SqliteKeyValueStore::Open(file);
    EXPECT_TRUE(store->IsDurable());
    EXPECT_EQ(store->GetInt("coins_collected"), 1234);
    EXPECT_EQ(store->GetInt("character_4"), 1);
    EXPECT_EQ(store->GetString("note"), "after");
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_FALSE(std::filesystem::exists(Broken1(file)));
}

INSTANTIATE_TEST_SUITE_P(Ways, DeathRightAfterSetTest, ::testing::Values(Death::Exit, Death::Abort, Death::Kill),
                         [](const ::testing::TestParamInfo<Death>& info) {
                             switch (info.param) {
                                 case Death::Exit: return std::string("Exit");
                                 case Death::Abort: return std::string("Abort");
                                 case Death::Kill: return std::string("Kill");
                             }
                             return std::string();
                         });

// Kills a writer at arbitrary moments, mid-commit included. Every reported set survives,
// a transaction's pair is never split, and the file always opens cleanly.
TEST(DurabilityTest, KillsAtRandomMomentsNeverLoseOrSplitOrCorrupt) {
    TempDir dir;
    const auto file = dir / "store.sqlite3";
    // The fixed seed repeats the same delays on each run, though where a kill lands in the
    // writer's loop still depends on scheduling.
    std::mt19937 random(20270101);
    std::uniform_int_distribution<int> delayMs(1, 40);
    int32_t lastReported = 0;
    int32_t startCounter = 0;

    for (int round = 0; round < 12; ++round) {
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(reports[0]);
            auto store = SqliteKeyValueStore::Open(file);
            for (int32_t i = store->GetInt("counter") + 1;; ++i) {
                // The pair is committed before the counter, so a kill between the two writes
                // leaves the pair one ahead, for example pair 9 with counter 8.
                store->Transaction([i](KeyValueStore::Batch& batch) {
                    batch.SetInt("pair_a", i);
                    batch.SetString("pair_b", std::to_string(i));
                });
                store->SetInt("counter", i);
                // Reported only after both writes have returned, so a number that reaches the
                // parent must be found in the file.
                if (write(reports[1], &i, sizeof i) != sizeof i) _exit(1);
            }
        }
        close(reports[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Read after the child's death, so the loop drains what is buffered and then meets end of
        // file. A round with no report leaves lastReported at its earlier value.
        int32_t reported = 0;
        while (read(reports[0], &reported, sizeof reported) == sizeof reported) lastReported = reported;
        close(reports[0]);

        LogCapture log;
        auto store = SqliteKeyValueStore::Open(file);
        ASSERT_TRUE(store->IsDurable());
        ASSERT_TRUE(log.Errors().empty()) << log.Errors()[0];
        // The writer goes on from the counter it finds, which may be one past its
        // predecessor's last report.
        int32_t low = std::max(lastReported, startCounter);
        // With 7 as the last report, a kill after the counter became 8 but before the report gives
        // 8, which is low + 1. If the next child dies before writing, startCounter has raised low
        // to 8.
        int32_t counter = store->GetInt("counter");
        EXPECT_GE(counter, low) << "round " << round;
        EXPECT_LE(counter, low + 1) << "round " << round;
        int32_t pairA = store->GetInt("pair_a");
        // Before the first commit neither key exists, so pair_a reads as 0 and pair_b must be
        // absent too.
        EXPECT_EQ(store->GetString("pair_b", "absent"), pairA == 0 ? "absent" : std::to_string(pairA));
        EXPECT_TRUE(pairA == counter || pairA == counter + 1) << pairA << " vs " << counter;
        startCounter = counter;
    }
    // Fails a run in which each child was killed before its first report, since the checks above
    // would then prove little.
    EXPECT_GT(lastReported, 0);
    EXPECT_FALSE(std::filesystem::exists(Broken1(file)));
}

}  // namespace
}  // namespace engine
