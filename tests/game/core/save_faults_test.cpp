// A win and a purchase on a disk that fails the k-th read, write or sync of their save, for
// every k: the store then holds the progress from before or after, never between, is never
// set aside, and the player was shown exactly what it holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <utility>

#include "tests/engine/store/fault_vfs.h"
#include "tests/engine/store/store_test_support.h"
#include "tests/game/core/save_faults_support.h"

namespace game::testing {
namespace {

using engine::store_test::FaultOp;
using engine::store_test::FaultVfs;
using namespace save_faults;

// Drives both sweeps: each pair is a kind of disk call and the SQLite result code it fails with. A
// test first counts the calls its save makes on a healthy disk, then for each pair and each k up
// to that count seeds a fresh store, arms the fault, saves, disarms and reopens the file. What the
// reopened store holds decides what the player should have been shown. Write and Sync appear
// twice, so their call positions are swept once per code.
const std::vector<std::pair<FaultOp, int>> FAULTS = {
    {FaultOp::Read, SQLITE_IOERR_READ},  {FaultOp::Write, SQLITE_FULL}, {FaultOp::Write, SQLITE_IOERR_WRITE},
    {FaultOp::Sync, SQLITE_IOERR_FSYNC}, {FaultOp::Sync, SQLITE_FULL}};

class SaveFaultSweep : public ::testing::Test {
protected:
    // The fixture only refers to the vfs, so a plan still armed when a test is cut short must not
    // stay behind for the next one.
    void TearDown() override { vfs.Disarm(); }

    /// How many calls of each kind `act` makes on a healthy disk.
    template <typename Prepare, typename Act>
    std::map<FaultOp, int> Count(Prepare prepare, Act act) {
        Seed(file);
        SaveRun run(file);
        prepare(run);
        // An empty plan injects no fault. Arming after prepare keeps the opening and setup calls
        // out of the counts, so k means the same call in the sweeps, which arm at the same point.
        vfs.Arm({});
        act(run);
        std::map<FaultOp, int> counts;
        for (FaultOp op : {FaultOp::Read, FaultOp::Write, FaultOp::Sync}) counts[op] = vfs.Count(op);
        std::printf("calls of the save: %d reads, %d writes, %d syncs\n", counts[FaultOp::Read],
                    counts[FaultOp::Write], counts[FaultOp::Sync]);
        vfs.Disarm();
        return counts;
    }

    // Call this once the SaveRun is gone and the vfs disarmed: it reads the progress through a new
    // store on the file, as a restart would. A progress.db.broken-1 beside it would mean the store
    // had been set aside.
    Progress Reopened() {
        auto store = engine::SqliteKeyValueStore::Open(file);
        EXPECT_TRUE(store->IsDurable());
        auto broken = file;
        broken += ".broken-1";
        EXPECT_FALSE(std::filesystem::exists(broken));
        return ReadProgress(*store);
    }

    FaultVfs& vfs = FaultVfs::Installed();
    engine::store_test::TempDir dir;
    // Built from dir, so it must stay declared after it.
    std::filesystem::path file = dir / "data" / "progress.db";
};

TEST_F(SaveFaultSweep, AWinIsStoredWholeOrNotAtAllAndShownAsStored) {
    auto counts = Count([](SaveRun& r) { r.OpenLevel(); }, [](SaveRun& r) { r.Win(); });
    ASSERT_GT(counts[FaultOp::Write], 0);
    ASSERT_GT(counts[FaultOp::Sync], 0);
    int kept = 0, lost = 0;
    for (const auto& [op, code] : FAULTS) {
        // k counts from 1; with 4 writes counted, each Write pair runs k = 1 to 4, and a kind with
        // no calls is skipped.
        for (int k = 1; k <= counts[op]; ++k) {
            SCOPED_TRACE("fault " + std::to_string(code) + " at call " + std::to_string(k));
            Seed(file);
            bool shownCoins = false, goNext = false, told = false;
            std::size_t passes = 0;
            std::string popupCoins;
            {
                engine::store_test::LogCapture log;
                SaveRun run(file);
                run.OpenLevel();
                vfs.Arm({op, k, code});
                run.Win();
                // The save happens inside Win, so the 200 frames up to the popup run on a healthy
                // disk.
                vfs.Disarm();
                run.FinishLevel();
                shownCoins = run.ShownCoins(630);
                goNext = LevelsManager::Instance()->goNextLevel;
                passes = run.Analytics("FB_Level_Pass");
                popupCoins = UIInGameManager::Instance()->uIPopupWin->CoinText();
                told = run.Told();
            }
            const Progress stored = Reopened();
            // Stops on a mixture, such as 630 coins with stars still "-", which would otherwise be
            // counted as lost.
            ASSERT_TRUE(stored == BEFORE || stored == AFTER_WIN) << stored;
            const bool saved = stored == AFTER_WIN;
            (saved ? kept : lost)++;
            EXPECT_EQ(shownCoins, saved);
            EXPECT_EQ(goNext, saved);
            EXPECT_EQ(passes, saved ? 1u : 0u);
            EXPECT_EQ(popupCoins, saved ? "630" : "620");
            EXPECT_EQ(told, !saved);
        }
    }
    EXPECT_GT(lost, 0) << "some fault must have cost the save";
}

TEST_F(SaveFaultSweep, APurchaseIsStoredWholeOrNotAtAllAndShownAsStored) {
    auto counts = Count([](SaveRun& r) { r.OpenShop(); }, [](SaveRun& r) { r.Buy(); });
    ASSERT_GT(counts[FaultOp::Write], 0);
    int lost = 0;
    for (const auto& [op, code] : FAULTS) {
        for (int k = 1; k <= counts[op]; ++k) {
            SCOPED_TRACE("fault " + std::to_string(code) + " at call " + std::to_string(k));
            Seed(file);
            bool bought = false, told = false, jingle = false;
            int shown = -1;
            {
                engine::store_test::LogCapture log;
                SaveRun run(file);
                run.OpenShop();
                vfs.Arm({op, k, code});
                bought = run.Buy();
                vfs.Disarm();
                run.Frames(5);
                shown = run.shownCoins;
                told = run.Told();
                for (const auto& e : run.Events("sound")) jingle = jingle || e["channel"] == "extra";
            }
            const Progress stored = Reopened();
            ASSERT_TRUE(stored == BEFORE || stored == AFTER_PURCHASE) << stored;
            const bool saved = stored == AFTER_PURCHASE;
            lost += !saved;
            EXPECT_EQ(bought, saved);
            // 620 - 500 = 120; -1 means the coin callback never ran.
            EXPECT_EQ(shown, saved ? 120 : -1);
            EXPECT_EQ(told, !saved);
            EXPECT_EQ(jingle, saved);
        }
    }
    EXPECT_GT(lost, 0) << "some fault must have cost the purchase";
}

}  // namespace
}  // namespace game::testing
