// Opening a level: the introduction, the tutorials it may start, pausing, and leaving the
// level while timed steps are still pending.
#include "tests/game/core/play_scene_fixture.h"

#include "game/core/game_controller.h"
#include "game/ingame_ui/tutorial_manager.h"
#include "game/ingame_ui/ui_in_game_manager.h"
#include "game/ingame_ui/ui_popup_pause.h"
#include "game/ingame_ui/ui_popup_retrieve_life.h"
#include "game/level/level_tile_loader.h"
#include "game/level/levels_manager.h"

namespace game::testing {
namespace {

class IntroductionTest : public PlaySceneTest {
protected:
    // Any non-zero value counts as done. Suites that derive straight from PlaySceneTest do not get
    // this seed and set the key themselves when they need it.
    void SetUp() override { store->SetInt("first_time_play", 1); }  // no tutorial unless a test asks

    // Dereferences without a check, so call it only while the level is loaded; after a change to
    // LevelSelect, Instance() is null.
    static GameController& Controller() { return *GameController::Instance(); }
    static UIInGameManager& Hud() { return *UIInGameManager::Instance(); }
};

TEST_F(IntroductionTest, StateIsNoneUntilHudAndBannerHaveRunThenPlaying) {
    Open();
    RunTo(3.0);

    const auto states = States();
    // Exactly two lines: a state entered twice or a short detour would show up here, and the
    // indexes below rely on the count.
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].first, "None");
    EXPECT_DOUBLE_EQ(states[0].second, 0.0);
    EXPECT_EQ(states[1].first, "Playing");
    // The sum of the steps checked below: 1.25 s to the banner and 1.05 s for it make 2.3 s.
    EXPECT_NEAR(states[1].second, 2.3, 1e-3);

    // The HUD slides in at once; the banner follows 0.5 + 0.75 s later with its jingle;
    // play opens the banner's 1.05 s after that.
    const double hud = FirstAt("hud", {{"show", true}});
    const double banner = FirstAt("banner", {{"type", "Start"}, {"text", "Good luck!!!"}});
    EXPECT_DOUBLE_EQ(hud, 0.0);
    ExpectDelay(hud, banner, 1.25, "start banner");
    ExpectDelay(banner, FirstAt("sound", {{"channel", "extra"}, {"clip", "StartGame"}}), 0.0, "start jingle");
    ExpectDelay(banner, states[1].second, 1.05, "play opens");
    EXPECT_EQ(Events("balls").front()["value"], 3);
    // The level is reported once, so it was not loaded a second time during the introduction.
    EXPECT_EQ(Events("level").size(), 1u);
    EXPECT_TRUE(Events("tutorial").empty());
}

// A pause and a resume at given times, with the full list of state lines and their times that must
// result. PrintTo makes the test framework show the case's name in its messages instead of raw
// bytes.
struct PauseCase {
    friend void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    double pauseAt;
    double resumeAt;
    std::vector<std::pair<std::string, double>> states;
};

class PauseTest : public IntroductionTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseTest, ResumeReturnsToTheInterruptedStateOrToPlayOpenedMeanwhile) {
    const PauseCase& c = GetParam();
    Open();
    // The HUD is looked up when each action runs, and the run goes on to 4.0 s so that a late,
    // unwanted state line would still be seen.
    Play({{c.pauseAt, [] { Hud().OnBtnPauseClick(); }},
          {c.resumeAt, [] { Hud().popupPause->OnBtnResumeClick(); }}},
         4.0);
    const auto states = States();
    // Fatal on a mismatch, because the loop indexes both lists by the same position.
    ASSERT_EQ(states.size(), c.states.size());
    for (std::size_t i = 0; i < states.size(); ++i) {
        EXPECT_EQ(states[i].first, c.states[i].first) << "state line " << i;
        EXPECT_NEAR(states[i].second, c.states[i].second, 1e-3) << "state line " << i;
    }
    EXPECT_EQ(Events("popup", {{"name", "UIPopupPause"}, {"open", true}}).size(), 1u);
    EXPECT_EQ(Events("popup", {{"name", "UIPopupPause"}, {"open", false}}).size(), 1u);
}

// The introduction's clock runs on under a pause. Paused from 1.0 to 3.0 s, it passes its end at
// 2.3 s unseen and the resume goes straight to Playing. Paused from 0.5 to 1.0 s, the resume
// returns to None and play still opens at 2.3 s, not 2.8 s. The last function builds the test
// names, which may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Pause, PauseTest,
    ::testing::Values(
        PauseCase{"OverTheIntroductionsEnd", 1.0, 3.0, {{"None", 0}, {"Pausing", 1.0}, {"Playing", 3.0}}},
        PauseCase{"WithinTheIntroduction", 0.5, 1.0, {{"None", 0}, {"Pausing", 0.5}, {"None", 1.0}, {"Playing", 2.3}}},
        PauseCase{"DuringPlay", 2.5, 2.8, {{"None", 0}, {"Playing", 2.3}, {"Pausing", 2.5}, {"Playing", 2.8}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IntroductionTest, PauseOverTheIntroductionsEndStaysPausingThrough2_3s) {
    Open();
    Play({{1.0, [] { Hud().OnBtnPauseClick(); }}}, 2.5);
    // The moment at which play would have opened without the pause.
    EXPECT_EQ(StateAt(2.3), "Pausing");
    EXPECT_EQ(StateAt(2.5), "Pausing");
    EXPECT_EQ(Controller().State(), E::GameStates::Pausing);
    Hud().popupPause->OnBtnResumeClick();
    // No frame runs between the resume and this check: the state changes within the call.
    EXPECT_EQ(Controller().State(), E::GameStates::Playing);
}

TEST_F(IntroductionTest, PauseAfterTheLevelEndedResumesToGameOver) {
    // A pause over the win banner must not hand the finished level back to the player.
    Open();
    // The win at 2.5 s ends the level, the pause at 2.8 s covers GameOver, and the resume at 3.2 s
    // has to bring GameOver back.
    Play({{2.5, [] { Controller().OnBallWin.Invoke(false); }},
          {2.8, [] { Hud().OnBtnPauseClick(); }},
          {3.2, [] { Hud().popupPause->OnBtnResumeClick(); }}},
         5.0);
    EXPECT_EQ(StateAt(3.0), "Pausing");
    EXPECT_EQ(StateAt(5.0), "GameOver");
    // FirstAt gives -1 when no line matches. The search starts at 2.6 s to pass over the Playing
    // line that the introduction wrote at 2.3 s.
    EXPECT_EQ(FirstAt("state", {{"value", "Playing"}}, 2.6), -1);
}

TEST_F(IntroductionTest, PauseDuringTheExtraBallsFadeResumesIntoPlay) {
    // After the last ball the state is GameOver; the extra ball's turn opens play behind a
    // fade, and a pause over that fade must hold the level until it is resumed.
    Open();
    auto lose = [] { Controller().OnBallDead.Invoke(); };
    // Three losses use up the three balls, 1.5 s apart so that each new turn has begun before the
    // next loss. The reward at 6.5 s starts the extra ball's turn, and the pause 0.4 s later falls
    // into its fade.
    Play({{2.5, lose}, {4.0, lose}, {5.5, lose},
          {6.5, [] { Hud().uIPopupRetrieveLife->OnSaveMeRewarded(); }},
          {6.9, [] { Hud().OnBtnPauseClick(); }}},
         8.0);
    EXPECT_EQ(StateAt(8.0), "Pausing");
    // Starts after the third loss, since the earlier turns wrote Playing lines of their own.
    EXPECT_EQ(FirstAt("state", {{"value", "Playing"}}, 5.6), -1);
    Hud().popupPause->OnBtnResumeClick();
    // The pause interrupted GameOver, yet the resume leads to Playing, because the extra turn
    // opened play while the popup was up.
    EXPECT_EQ(Controller().State(), E::GameStates::Playing);
}

// The flow leaves the game paused. resumeAt is both where the timed run stops and where the test
// resumes by hand, so it has to lie after the time at which the popup falls due.
struct HeldPopupCase {
    friend void PrintTo(const HeldPopupCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    std::vector<TimedAction> flow;  // the shot results, with the pause among them
    double resumeAt;
    const char* popup;
};

class HeldPopupTest : public IntroductionTest, public ::testing::WithParamInterface<HeldPopupCase> {};

// Each popup falls due well before the resume; under the pause popup it waits, then opens at
// once when the player resumes, into the state the level reached meanwhile.
TEST_P(HeldPopupTest, APopupThatFallsDueWhilePausedOpensAtTheResume) {
    const HeldPopupCase& c = GetParam();
    Open();
    Play(c.flow, c.resumeAt);
    // Checked at the last moment before the resume, when the popup is already overdue; -1 means
    // that no line at all names it.
    EXPECT_EQ(FirstAt("popup", {{"name", c.popup}}), -1) << "opened under the pause popup";
    EXPECT_EQ(Controller().State(), E::GameStates::Pausing);
    Hud().popupPause->OnBtnResumeClick();
    RunTo(c.resumeAt + 0.1);
    // The opening carries the time of the resume itself, so the popup waits for no further delay
    // once the pause is over. The extra 0.1 s of running only gives it frames to open in.
    EXPECT_NEAR(FirstAt("popup", {{"name", c.popup}, {"open", true}}), c.resumeAt, 1e-3);
    EXPECT_EQ(Controller().State(), E::GameStates::GameOver);
}

// These are made before any level exists, so each looks up its instance when it is called and must
// run only while the level is loaded.
const auto win = [] { GameController::Instance()->OnBallWin.Invoke(false); };
const auto lose = [] { GameController::Instance()->OnBallDead.Invoke(); };
const auto pause = [] { UIInGameManager::Instance()->OnBtnPauseClick(); };
const auto decline = [] { UIInGameManager::Instance()->uIPopupRetrieveLife->OnCloseBtnClick(); };

// The pause may come before or after the result that leads to the popup: 0.1 s before the win and
// before the third loss, but 0.5 s after the offer is declined. Resumes come later than the due
// times, for example 5.0 s against about 3.9 s for the win popup.
INSTANTIATE_TEST_SUITE_P(
    Pause, HeldPopupTest,
    ::testing::Values(
        // The win popup falls due about 1.4 s after the ball drops.
        HeldPopupCase{"WinPopup", {{2.4, pause}, {2.5, win}}, 5.0, "UIPopupWin"},
        // The offer falls due once the third lost ball is marked on the HUD.
        HeldPopupCase{"ExtraBallOffer", {{2.5, lose}, {4.0, lose}, {5.4, pause}, {5.5, lose}}, 7.5, "UIPopupRetrieveLife"},
        // Declined at 6.5 s: the lose banner, the HUD out, then the popup at about 8.8 s.
        HeldPopupCase{"LosePopup", {{2.5, lose}, {4.0, lose}, {5.5, lose}, {6.5, decline}, {7.0, pause}}, 10.0,
                      "UIPopupLose"}),
    [](const auto& info) { return std::string(info.param.name); });

// The two stored marks and the kind of level go in; the tutorial expected and the state at 5.0 s
// come out.
struct TutorialCase {
    friend void PrintTo(const TutorialCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    int firstTimePlay;
    int firstTimePlayWind;
    bool windLevel;
    const char* tutorial;  // nullptr: none
    const char* stateAfterIntro;
};

class TutorialRuleTest : public PlaySceneTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialRuleTest, IntroductionEndsInTheRightTutorial) {
    const TutorialCase& c = GetParam();
    store->SetInt("first_time_play", c.firstTimePlay);
    store->SetInt("first_time_play_wind", c.firstTimePlayWind);
    Open();
    RunTo(0);  // the level is built in the first frame
    // Set by hand once the level stands and well before 2.3 s, when the introduction ends and the
    // tutorial is chosen.
    LevelTileLoader::Instance()->windLevel = c.windLevel;
    RunTo(5.0);

    const auto shown = Events("tutorial", {{"shown", true}});
    if (c.tutorial) {
        // One line at most, so the two tutorials never appear together in a case; the check also
        // guards the index below.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]["name"], c.tutorial);
        // The tutorial appears at the moment the introduction ends.
        EXPECT_NEAR(shown[0]["t"].get<double>(), 2.3, 1e-3);
    } else {
        EXPECT_TRUE(shown.empty());
    }
    EXPECT_EQ(StateAt(5.0), c.stateAfterIntro);
}

// With both marks unset on a windy level, the first-play tutorial goes first and the wind one is
// not shown. The first-play tutorial leaves play open behind it, while the wind tutorial holds the
// state at None until it is dismissed.
INSTANTIATE_TEST_SUITE_P(
    Tutorials, TutorialRuleTest,
    ::testing::Values(TutorialCase{"FirstPlayOnAWindyLevel", 0, 0, true, "first_play", "Playing"},
                      TutorialCase{"FirstPlayCountsAnyNonZeroAsDone", 5, 1, true, nullptr, "Playing"},
                      TutorialCase{"FirstWindyLevelAfterwards", 1, 0, true, "wind", "None"},
                      TutorialCase{"CalmLevelShowsNoWindTutorial", 1, 0, false, nullptr, "Playing"},
                      TutorialCase{"WindTutorialSeen", 1, 1, true, nullptr, "Playing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlaySceneTest, DismissingTheWindTutorialOpensPlayAndIsRemembered) {
    store->SetInt("first_time_play", 1);
    Open();
    RunTo(0);
    LevelTileLoader::Instance()->windLevel = true;
    RunTo(6.0);
    // Still None 3.7 s after the introduction's end: the wind tutorial does not time out by then.
    ASSERT_EQ(GameController::Instance()->State(), E::GameStates::None);
    // The dismissal opens play and stores the mark within the call, without a frame in between.
    TutorialManager::Instance()->DeactiveTutorialWind();
    EXPECT_EQ(GameController::Instance()->State(), E::GameStates::Playing);
    EXPECT_EQ(store->GetInt("first_time_play_wind", 0), 1);
}

TEST_F(PlaySceneTest, FirstPlayTutorialIsRememberedOnlyAtALaunch) {
    Open();
    // Just past the introduction's end at 2.3 s; the key was never set, so the first-play tutorial
    // is up.
    RunTo(2.5);
    auto& tutorial = *TutorialManager::Instance();
    ASSERT_TRUE(tutorial.isTutorialActive);
    tutorial.DeActiveTutorial(false);  // a press hides the hint
    EXPECT_TRUE(tutorial.isTutorialActive);
    // Asks for the key and not for its value, since a stored 0 would read the same as no key at
    // all.
    EXPECT_FALSE(store->HasKey("first_time_play"));
    tutorial.DeActiveTutorial(true);  // a launch ends it
    EXPECT_FALSE(tutorial.isTutorialActive);
    EXPECT_EQ(store->GetInt("first_time_play", 0), 1);
}

// What is done in the level, when it is left, and which lines must not follow. A line is named by
// its event and the fields it has to contain, so an empty set asks for no particular field.
struct LeaveCase {
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    std::vector<TimedAction> before;  // what happens before leaving
    double leaveAt;
    std::vector<std::pair<const char*, Json>> neverAfter;  // lines that must not follow the leave
};

class LeaveLevelTest : public IntroductionTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveLevelTest, PendingStepsOfTheLeftLevelNeverRun) {
    const LeaveCase& c = GetParam();
    Open();
    // The parameter is const, so the leave is appended to a copy; it comes after the case's own
    // actions in time as well.
    std::vector<TimedAction> actions = c.before;
    actions.push_back({c.leaveAt, [this] { engine.Scenes().LoadScene("LevelSelect"); }});
    // Four seconds more, so that steps still pending at the leave would have had time to run.
    Play(actions, c.leaveAt + 4.0);

    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "LevelSelect");
    // The controller goes with its scene, so a step that ran later and used it would find null.
    EXPECT_EQ(GameController::Instance(), nullptr);
    // The search starts half a frame after the leave: lines of the leaving frame itself are
    // allowed, those of the next frame are not.
    for (const auto& [event, subset] : c.neverAfter)
        EXPECT_EQ(FirstAt(event, subset, c.leaveAt + FRAME / 2), -1) << event << " " << subset.dump();
}

void LoseOne() { GameController::Instance()->OnBallDead.Invoke(); }

// Each leave falls between a cause and its results. At 1.0 s the banner (1.25 s) and play (2.3 s)
// are still to come; at 3.5 s the turn after the loss at 2.5 s is in its fade; at 6.6 s the offer
// declined at 6.0 s has not yet led to the lose banner.
INSTANTIATE_TEST_SUITE_P(
    Leave, LeaveLevelTest,
    ::testing::Values(
        LeaveCase{"DuringTheIntroduction", {}, 1.0,
                  {{"state", {{"value", "Playing"}}}, {"banner", {}}, {"sound", {{"clip", "StartGame"}}}}},
        LeaveCase{"DuringANewTurnsFade", {{2.5, LoseOne}}, 3.5,
                  {{"ball", {{"value", "Idle"}}}, {"camera", {{"action", "reset"}}}, {"fade", {{"direction", "out"}}}}},
        LeaveCase{"DuringTheLoseSequence", {{2.5, LoseOne}, {4.0, LoseOne}, {5.5, LoseOne},
                                             {6.0, [] { UIInGameManager::Instance()->uIPopupRetrieveLife->OnCloseBtnClick(); }}},
                  6.6, {{"banner", {{"type", "Lose"}}}, {"popup", {{"name", "UIPopupLose"}}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlaySceneTest, RunWideManagersSurviveAndKeepTheChosenLevelByValue) {
    // A rate other than the expected 60, so the check below proves that opening the level sets it.
    engine.SetTargetFrameRate(30);
    Open();
    EXPECT_EQ(engine.TargetFrameRate(), 60);
    // Kept to compare after the scene changes: the same address means the manager lived on and was
    // not made anew.
    LevelsManager* levels = LevelsManager::Instance();
    ASSERT_NE(levels, nullptr);
    {
        // The chapter map's records live in its scene; the carrier keeps copies.
        ChapterItemInfo chapter;
        chapter.chapterID = 1;
        chapter.levelItemInfos.resize(10);
        // Level 3 uses level data 5. The numbers differ on purpose, so the checks below can tell
        // which of them the level is loaded by.
        chapter.levelItemInfos[3] = LevelItemInfo{3, 5, {1, 2, 0}};
        levels->currentChapterItemInfo = chapter;
        levels->currentLevelItemInfo = chapter.levelItemInfos[3];
    }
    RunTo(0.5);
    // Leaving for the level select and coming back loads the play scene a second time, with the
    // manager already alive.
    engine.Scenes().LoadScene("LevelSelect");
    RunTo(1.0);
    engine.Scenes().LoadScene("MainGame");
    RunTo(1.5);

    EXPECT_EQ(LevelsManager::Instance(), levels);
    EXPECT_EQ(levels->currentChapterItemInfo.chapterID, 1);
    EXPECT_EQ(levels->currentChapterItemInfo.levelItemInfos.size(), 10u);
    EXPECT_EQ(levels->currentLevelItemInfo.levelDataID, 5);
    // The last line is the one that counts, since the first opening reported a level as well. It
    // shows 5, the data number, and not the level's own 3.
    EXPECT_EQ(Events("level").back()["number"], 5);
    EXPECT_EQ(Events("environment").back()["value"], "HillDay");
    int carriers = 0;
    for (const auto& root : engine.Scenes().PersistentScene().Roots())
        if (root->Name() == "LevelsManager") ++carriers;
    // Exactly one: zero would mean that the manager was lost on the way, two that the reloaded
    // scene's copy had stayed.
    EXPECT_EQ(carriers, 1);
    EXPECT_EQ(engine.Scenes().ActiveScene()->Find("LevelsManager"), nullptr);  // the copy removed itself
}

}  // namespace
}  // namespace game::testing
