// Another program holding the store (someone's `sqlite3` in BEGIN EXCLUSIVE) during a level:
// no frame waits for it, the win's coins show as they will be saved, and they are saved as
// soon as the store is free.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "tests/engine/store/store_test_support.h"
#include "tests/game/core/play_scene_fixture.h"

#include "engine/store/sqlite_key_value_store.h"
#include "game/core/game_controller.h"
#include "game/level/levels_manager.h"

namespace game::testing {
namespace {

class HeldStoreRun : public PlaySceneTest {
protected:
    HeldStoreRun() {
        {
            auto seed = engine::SqliteKeyValueStore::Open(file);
            seed->SetInt("first_time_play", 1);
            seed->SetInt("first_time_play_wind", 1);
            seed->SetInt("coins_collected", 620);
        }
        sqlite = engine::SqliteKeyValueStore::Open(file);
        engine::Trace* trace = &engine.GetTrace();
        sqlite->SetObserver([trace](std::string_view key, std::string_view value) {
            trace->Write("store", {{"key", key}, {"value", value}});
        });
        engine.SetService<engine::KeyValueStore>(sqlite);
    }
    ~HeldStoreRun() override {
        if (holder) sqlite3_close(holder);
    }

    void Hold() {
        ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void Release() { ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK); }

    /// Runs to `t`, keeping the longest frame seen.
    void TimedRunTo(double t) {
        while (engine.Time().time < t - 1e-6) {
            const auto start = std::chrono::steady_clock::now();
            engine.Tick(DT);
            ++framesRun;
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            longestFrameMs = std::max(longestFrameMs, ms);
        }
    }

    engine::store_test::TempDir dir;
    std::filesystem::path file = dir / "progress.db";
    std::shared_ptr<engine::SqliteKeyValueStore> sqlite;
    sqlite3* holder = nullptr;
    double longestFrameMs = 0;
};

TEST_F(HeldStoreRun, NoFrameWaitsForTheStoreAndTheWinIsSavedOnceItIsFree) {
    Open();
    LevelsManager::Instance()->currentChapterItemInfo.chapterID = 0;
    LevelsManager::Instance()->currentLevelItemInfo.levelID = 0;
    LevelsManager::Instance()->currentLevelItemInfo.levelDataID = 0;
    TimedRunTo(0.5);
    longestFrameMs = 0;  // the first frames build the level

    Hold();
    TimedRunTo(2.5);
    GameController::Instance()->OnBallWin.Invoke(true);
    EXPECT_FALSE(Events("coins", {{"value", 650}}).empty()) << "the coins shown are those that will be saved";
    TimedRunTo(6.0);  // the whole win sequence, the popup included, with the store held
    std::printf("longest frame with the store held: %.2f ms\n", longestFrameMs);
    // A few milliseconds on a quiet machine; the bound leaves room for a busy CI machine
    // while still catching any wait on the store (its open-time patience is 2 s).
    EXPECT_LT(longestFrameMs, 50.0);
    EXPECT_TRUE(sqlite->HasPendingWrites());
    EXPECT_EQ(Events("notice").size(), 1u) << "the level ended with its progress unsaved";
    EXPECT_TRUE(Events("store", {{"key", "coins_collected"}}).empty()) << "nothing reported stored yet";

    Release();
    TimedRunTo(6.5);
    EXPECT_FALSE(sqlite->HasPendingWrites());
    EXPECT_FALSE(Events("store", {{"key", "coins_collected"}, {"value", "650"}}).empty());
    sqlite.reset();
    engine.SetService<engine::KeyValueStore>(nullptr);
    auto reopened = engine::SqliteKeyValueStore::Open(file);
    EXPECT_EQ(reopened->GetInt("coins_collected"), 650);
    EXPECT_EQ(reopened->GetInt("max_level_unlocked"), 1);
    EXPECT_EQ(reopened->GetInt("level_stars_0_0"), 3);
}

}  // namespace
}  // namespace game::testing
