// A win and a purchase killed (SIGKILL) in the middle of their save: just before and just
// after each write and sync it makes, and at random moments around it. Every restart finds
// the progress from before or after, in a store that opens cleanly.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <thread>

#include "tests/engine/store/fault_vfs.h"
#include "tests/engine/store/store_test_support.h"
#include "tests/game/core/save_faults_support.h"

namespace game::testing {
namespace {

using engine::store_test::FaultOp;
using engine::store_test::FaultPlan;
using engine::store_test::FaultVfs;
using namespace save_faults;

struct Operation {
    const char* name;
    std::function<void(SaveRun&)> prepare;
    std::function<void(SaveRun&)> act;
    Progress after;
};

const Operation WIN{"win", [](SaveRun& r) { r.OpenLevel(); }, [](SaveRun& r) { r.Win(); }, AFTER_WIN};
const Operation PURCHASE{"purchase", [](SaveRun& r) { r.OpenShop(); }, [](SaveRun& r) { r.Buy(); }, AFTER_PURCHASE};

class SaveKillTest : public ::testing::Test {
protected:
    void TearDown() override { vfs.Disarm(); }

    /// Runs `operation` in a child that dies as `plan` says, or `killAfterUs` after it is
    /// ready (when >= 0). Returns what a restart finds.
    Progress KilledRun(const Operation& operation, const FaultPlan& plan, int killAfterUs) {
        Seed(file);
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        pid_t child = fork();
        if (child == 0) {
            close(ready[0]);
            rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            {
                engine::store_test::LogCapture quiet;
                SaveRun run(file);
                operation.prepare(run);
                vfs.Arm(plan);
                if (write(ready[1], "r", 1) != 1) _exit(2);
                operation.act(run);
                vfs.Disarm();
                run.Frames(2);
            }
            _exit(0);
        }
        close(ready[1]);
        char byte = 0;
        const bool started = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        if (started && killAfterUs >= 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs));
            kill(child, SIGKILL);
        }
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        if (plan.kill != FaultPlan::Kill::No) {
            EXPECT_TRUE(WIFSIGNALED(status)) << "the kill point was never reached";
        }

        engine::store_test::LogCapture log;
        auto store = engine::SqliteKeyValueStore::Open(file);
        EXPECT_TRUE(store->IsDurable());
        EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
        auto broken = file;
        broken += ".broken-1";
        EXPECT_FALSE(std::filesystem::exists(broken));
        return ReadProgress(*store);
    }

    /// Kills `operation` before and after each of its writes and syncs, then at random moments.
    void KillEverywhere(const Operation& operation, int randomRuns) {
        Seed(file);
        std::map<FaultOp, int> counts;
        int actUs = 0;
        {
            SaveRun run(file);
            operation.prepare(run);
            vfs.Arm({});
            const auto start = std::chrono::steady_clock::now();
            operation.act(run);
            actUs = static_cast<int>(
                std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
            for (FaultOp op : {FaultOp::Write, FaultOp::Sync}) counts[op] = vfs.Count(op);
            vfs.Disarm();
        }
        ASSERT_GT(counts[FaultOp::Sync], 0);
        int runs = 0, before = 0, after = 0;
        auto check = [&](const Progress& found, const std::string& where) {
            ++runs;
            EXPECT_TRUE(found == BEFORE || found == operation.after) << operation.name << ", " << where << ": " << found;
            before += found == BEFORE;
            after += found == operation.after;
        };
        for (FaultOp op : {FaultOp::Write, FaultOp::Sync}) {
            for (int k = 1; k <= counts[op]; ++k) {
                for (auto when : {FaultPlan::Kill::Before, FaultPlan::Kill::After}) {
                    FaultPlan plan{op, k, SQLITE_OK, when};
                    check(KilledRun(operation, plan, -1), std::string(op == FaultOp::Write ? "write " : "sync ") +
                                                              std::to_string(k) +
                                                              (when == FaultPlan::Kill::Before ? " (before)" : " (after)"));
                }
            }
        }
        std::mt19937 random(20261230);
        // Spread over the operation and as long again after it, so the kills land before,
        // inside and after its save.
        std::uniform_int_distribution<int> delayUs(0, 2 * actUs + 200);
        for (int i = 0; i < randomRuns; ++i) {
            const int us = delayUs(random);
            check(KilledRun(operation, {}, us), "killed " + std::to_string(us) + " us after it began");
        }
        std::printf("%s (%d us): %d kills, %d restarts found it undone, %d done\n", operation.name, actUs, runs, before, after);
        EXPECT_GT(before, 0);
        EXPECT_GT(after, 0);
    }

    FaultVfs& vfs = FaultVfs::Installed();
    engine::store_test::TempDir dir;
    std::filesystem::path file = dir / "data" / "progress.db";
};

TEST_F(SaveKillTest, AWinKilledAnywhereInItsSaveRestartsWholeOrUndone) { KillEverywhere(WIN, 20); }

TEST_F(SaveKillTest, APurchaseKilledAnywhereInItsSaveRestartsWholeOrUndone) { KillEverywhere(PURCHASE, 20); }

}  // namespace
}  // namespace game::testing
