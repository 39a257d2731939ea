// A win the store cannot keep is never shown as kept: no coins that were not saved, no
// unlock, no pass report; the player is told once per run that progress is not being saved.
// A store held by another program only delays the win's save.
#include <filesystem>
#include <fstream>

#include "tests/game/core/play_scene_fixture.h"
#include "tests/game/scenes/runner_support.h"

#include "game/core/game_controller.h"
#include "game/core/game_data_manager.h"
#include "game/ingame_ui/ui_in_game_manager.h"
#include "game/ingame_ui/ui_popup_win.h"
#include "game/level/levels_manager.h"

namespace game::testing {
namespace {

constexpr double INTRO_END = 2.3;
constexpr double POPUP_AFTER_WIN = 3.0;  // banner, HUD out, then the win popup
const char* const NOTICE = "Progress can't be saved right now";

enum class Fault { FullDisk, ReadsFail, HeldThroughTheLevel, HeldBriefly };

struct FaultCase {
    friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    Fault fault;
    bool kept;         // the win ends up stored
    bool toldPlayer;
};

class WinSaveTest : public PlaySceneTest, public ::testing::WithParamInterface<FaultCase> {
protected:
    // Chapter 1, level 3 is the highest unlocked level, won with the first ball.
    void OpenLevel() {
        store->SetInt("first_time_play", 1);
        store->SetInt("first_time_play_wind", 1);
        store->SetInt("coins_collected", 620);
        store->SetInt("max_level_unlocked", 13);
        Open();
        LevelsManager::Instance()->currentChapterItemInfo.chapterID = 1;
        LevelsManager::Instance()->currentLevelItemInfo.levelID = 3;
        LevelsManager::Instance()->currentLevelItemInfo.levelDataID = 3;
        RunTo(INTRO_END + 0.2);
        ASSERT_EQ(GameController::Instance()->State(), E::GameStates::Playing);
    }

    std::vector<std::string> Notices() const {
        std::vector<std::string> texts;
        for (const auto& e : Events("notice")) texts.push_back(e["text"]);
        return texts;
    }
};

TEST_P(WinSaveTest, ShowsAndReportsOnlyWhatTheStoreKeeps) {
    const FaultCase& c = GetParam();
    OpenLevel();
    switch (c.fault) {
        case Fault::FullDisk: store->SetFailWrites(true); break;
        case Fault::ReadsFail: store->SetFailReads(true); break;
        case Fault::HeldThroughTheLevel:
        case Fault::HeldBriefly: store->SetLocked(true); break;
    }
    const double win = engine.Time().time;
    GameController::Instance()->OnBallWin.Invoke(false);
    store->SetFailReads(false);
    if (c.fault == Fault::HeldBriefly) {
        RunTo(win + 0.5);
        store->SetLocked(false);  // the other program lets go before the level ends
    }
    RunTo(win + POPUP_AFTER_WIN);
    ASSERT_FALSE(Events("popup", {{"name", "UIPopupWin"}, {"open", true}}).empty());
    if (c.fault == Fault::HeldThroughTheLevel) {
        EXPECT_TRUE(store->HasPendingWrites());
    }
    const std::vector<std::string> toldBeforeRelease = Notices();
    store->SetFailWrites(false);
    store->SetLocked(false);
    RunTo(engine.Time().time + 0.5);  // a held write lands on a later frame
    EXPECT_FALSE(store->HasPendingWrites());

    const int coins = c.kept ? 630 : 620;
    EXPECT_EQ(store->GetInt("coins_collected"), coins);
    EXPECT_EQ(store->GetInt("level_stars_1_3"), c.kept ? 3 : 0);
    EXPECT_EQ(store->GetInt("max_level_unlocked"), c.kept ? 14 : 13);
    EXPECT_EQ(LevelsManager::Instance()->goNextLevel, c.kept);
    EXPECT_EQ(Events("analytics", {{"name", "FB_Level_Pass"}}).size(), c.kept ? 1u : 0u);
    EXPECT_EQ(Events("coins", {{"value", 630}}).empty(), !c.kept) << "coins shown only as they are saved";
    EXPECT_EQ(UIInGameManager::Instance()->uIPopupWin->CoinText(), std::to_string(coins));
    EXPECT_EQ(toldBeforeRelease, c.toldPlayer ? std::vector<std::string>{NOTICE} : std::vector<std::string>{});
    EXPECT_EQ(Notices(), toldBeforeRelease) << "told once, and only while it was true";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, WinSaveTest,
    ::testing::Values(FaultCase{"FullDisk", Fault::FullDisk, false, true},
                      FaultCase{"ReadsFail", Fault::ReadsFail, false, true},
                      FaultCase{"HeldThroughTheLevel", Fault::HeldThroughTheLevel, true, true},
                      FaultCase{"HeldBriefly", Fault::HeldBriefly, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlaySceneTest, ASecondFailedSaveInTheRunTellsThePlayerNothingMore) {
    store->SetInt("first_time_play", 1);
    Open();
    RunTo(0.5);
    store->SetFailWrites(true);
    GameDataManager::Instance()->SetSelectedLevel(2);
    GameDataManager::Instance()->SetSelectedChapter(1);
    RunTo(1.0);
    UIInGameManager::Instance()->uIPopupWin->OnBtnRestartClick();
    RunTo(4.0);
    GameDataManager::Instance()->SetSelectedLevel(3);
    RunTo(6.0);
    EXPECT_EQ(Events("notice").size(), 1u);
}

// Away from a level's end, writes that keep waiting for the store are told after a while.
TEST_F(PlaySceneTest, SavesWaitingLongOnTheMapAreToldToThePlayer) {
    Open("LevelSelect");
    RunTo(0.5);
    store->SetLocked(true);
    ASSERT_TRUE(GameDataManager::Instance()->SetSelectedLevel(2));
    RunTo(4.5);
    EXPECT_TRUE(Events("notice").empty()) << "a brief hold is not worth a word";
    RunTo(6.0);
    ASSERT_EQ(Events("notice").size(), 1u);
    EXPECT_EQ(Events("notice")[0]["text"], NOTICE);
    store->SetLocked(false);
    RunTo(6.5);
    EXPECT_FALSE(store->HasPendingWrites());
    EXPECT_EQ(store->GetInt("selected_level"), 2);
}

// A data folder where the store cannot be kept at all: the game plays on with its values in
// memory, leaves the folder's contents alone and says so at once.
TEST(SaveProblemRun, AStoreKeptOnlyInMemoryIsToldAtStart) {
    const auto dir = runner_support::TempDir("memory-store");
    std::filesystem::create_directories(dir / "progress.db" / "not-a-file");
    const std::string args = std::string("--assets ") + FLICKMOOR_ASSETS_DIR +
                             " --scene LevelSelect --seconds 1 --data-dir " + dir.string();
    const auto run = runner_support::RunGame(args, dir, "");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto notices = run.Events("notice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]["text"], NOTICE);
    EXPECT_LT(notices[0]["t"].get<double>(), 0.1);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "progress.db" / "not-a-file"));
}

}  // namespace
}  // namespace game::testing
