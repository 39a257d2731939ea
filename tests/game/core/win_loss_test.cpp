// The two ends of a level: the win (stars, coins, unlock, pass report) and the loss (the
// extra-ball offer, the lose sequence, the fail report), each with its delays.
#include <climits>

#include "tests/game/core/play_scene_fixture.h"

#include "engine/physics/collision_2d.h"
#include "game/ball/ball.h"
#include "game/core/game_controller.h"
#include "game/ingame_ui/ui_in_game_manager.h"
#include "game/ingame_ui/ui_popup_lose.h"
#include "game/ingame_ui/ui_popup_retrieve_life.h"
#include "game/ingame_ui/ui_popup_win.h"
#include "game/level/levels_manager.h"
#include "game/scenes/main_game_scene.h"

namespace game::testing {
namespace {

// Seconds after opening at which play is under way; the last test of the file expects "Playing" at
// exactly this time. The other tests add 0.2 s of margin before they touch the ball.
constexpr double INTRO_END = 2.3;
// The 1.2 s are 0.35 to the shake, 0.35 more to the fade in and 0.5 until the screen is covered,
// which leaves 0.3 s to spare.
constexpr double TURN_GAP = 1.5;  // a lost ball's next turn is open 1.2 s after the loss

// Drives the end of a level through the controller's events and then reads the recorded trace. A
// test seeds the store, calls OpenLevel, advances the clock with RunTo or LoseBalls, and only then
// looks up events, since the trace holds just what has happened so far.
class LevelEndTest : public PlaySceneTest {
protected:
    // The store is filled before Open so the starting scene finds the values, while chapter and
    // level are set after Open because the manager has to exist first. Both numbers count from
    // zero: OpenLevel(1, 3) is the level shown as 14.
    void OpenLevel(int chapter, int level) {
        // A player past both tutorials.
        store->SetInt("first_time_play", 1);
        store->SetInt("first_time_play_wind", 1);
        Open();
        // As the chapter map leaves them, before the first frame. The rules read the chapter
        // and level; any packaged level file serves as the course.
        LevelsManager::Instance()->currentChapterItemInfo.chapterID = chapter;
        LevelsManager::Instance()->currentLevelItemInfo.levelID = level;
        LevelsManager::Instance()->currentLevelItemInfo.levelDataID = level;
    }

    /// Loses `count` balls, one turn apart, starting after the introduction; returns when
    /// the last one is lost.
    double LoseBalls(int count, double from = INTRO_END + 0.2) {
        // With the default start, three losses fall at 2.5, 4.0 and 5.5 s. A count of zero would
        // return a time before the start, so callers ask for at least one.
        double t = from;
        for (int i = 0; i < count; ++i, t += TURN_GAP) {
            RunTo(t);
            // Raising the controller's event directly reports a loss without flying a ball, which
            // keeps the moment exact.
            GameController::Instance()->OnBallDead.Invoke();
        }
        // The loop has already stepped one turn past the last loss, so that step is taken back.
        return t - TURN_GAP;
    }

    // Looked up on each call, so no test holds a reference to a popup across a reload of the
    // scene.
    static UIPopupRetrieveLife& Offer() { return *UIInGameManager::Instance()->uIPopupRetrieveLife; }

    /// The lose sequence after game over at `gameOver`: banner, HUD out, lose popup.
    void ExpectLoseSequence(double gameOver, const char* shownLevel) {
        // The shake marks the moment of game over, and the report must carry the same time.
        // FirstAt gives -1 when nothing matches, so a missing event fails the delay check as well.
        ExpectDelay(gameOver, FirstAt("camera", {{"action", "shake"}}, gameOver), 0, "game over shake");
        const auto fails = Events("analytics", {{"name", "FB_Level_Fail"}, {"key", "Level"}, {"value", shownLevel}});
        // back() on an empty list is undefined, hence the assertion. It leaves only this helper;
        // the calling test carries on.
        ASSERT_FALSE(fails.empty());
        ExpectDelay(gameOver, fails.back()["t"].get<double>(), 0, "fail report");
        // Each search starts at the step found before it, so an event from an earlier loss is not
        // picked up. Added together, the banner comes 0.5 s after game over, the HUD leaves at
        // 1.55 s and the popup opens at 1.9 s.
        const double banner = FirstAt("banner", {{"type", "Lose"}}, gameOver);
        ExpectDelay(gameOver, banner, 0.5, "lose banner");
        const double hudOut = FirstAt("hud", {{"show", false}}, banner);
        ExpectDelay(banner, hudOut, 1.05, "HUD out");
        ExpectDelay(hudOut, FirstAt("popup", {{"name", "UIPopupLose"}, {"open", true}}, hudOut), 0.35, "lose popup");
    }
};

// Follows one lost ball through the change of turn: sound and HUD mark at 0 s, shake at 0.35, fade
// in at 0.7, and the ball back at the tee at 1.2.
TEST_F(LevelEndTest, ALostBallOpensTheNextTurnBehindAShakeAndAFade) {
    OpenLevel(0, 0);
    const double lost = LoseBalls(1);
    RunTo(lost + 2.0);
    // A level starts with three balls, so the first loss leaves two and marks slot 0.
    EXPECT_EQ(Events("balls").back()["value"], 2);
    ExpectDelay(lost, FirstAt("sound", {{"channel", "extra"}, {"clip", "Lose"}}, lost), 0, "lose jingle");
    ExpectDelay(lost, FirstAt("hud_fail", {{"slot", 0}}, lost), 0, "first slot marked");
    const double shake = FirstAt("camera", {{"action", "shake"}}, lost);
    ExpectDelay(lost, shake, 0.35, "shake");
    const double fadeIn = FirstAt("fade", {{"direction", "in"}}, lost);
    ExpectDelay(shake, fadeIn, 0.35, "fade in");
    const double covered = FirstAt("ball", {{"value", "Idle"}}, lost);
    ExpectDelay(fadeIn, covered, 0.5, "ball back at the tee");
    // Exact equality is meant: camera, fade out and golfer must change in the same frame as the
    // ball, while the screen is covered. One frame later the player would see the jump.
    EXPECT_DOUBLE_EQ(FirstAt("camera", {{"action", "reset"}}, lost), covered);
    EXPECT_DOUBLE_EQ(FirstAt("fade", {{"direction", "out"}}, lost), covered);
    EXPECT_DOUBLE_EQ(FirstAt("golfer", {{"state", "Idle"}}, lost), covered);
    EXPECT_EQ(StateAt(lost + 2.0), "Playing");
}

// The state turns to GameOver at the third loss itself, but the lose sequence is held back until
// the player has answered the offer.
TEST_F(LevelEndTest, ThirdLossOffersTheExtraBallAndDecliningLosesTheLevel) {
    OpenLevel(1, 3);
    const double third = LoseBalls(3);
    RunTo(third + 1.0);
    EXPECT_NEAR(FirstAt("state", {{"value", "GameOver"}}), third, 1e-3);
    ExpectDelay(third, FirstAt("popup", {{"name", "UIPopupRetrieveLife"}, {"open", true}}), 0.35, "offer opens");
    // -1 means that no such event was found. The search starts just after the third loss, which
    // leaves out the shakes of the first two.
    EXPECT_EQ(FirstAt("camera", {{"action", "shake"}}, third + 0.01), -1) << "no shake while the offer is open";
    ASSERT_TRUE(Offer().isOpening);

    RunTo(third + 5.0);  // the offer waits for the player
    EXPECT_TRUE(Offer().isOpening);
    EXPECT_TRUE(Events("banner", {{"type", "Lose"}}).empty());

    // Read from the engine because the clock moves in whole frames, so the time reached need not
    // be exactly the time asked for.
    const double declined = engine.Time().time;
    Offer().OnCloseBtnClick();
    RunTo(declined + 3.0);
    EXPECT_NEAR(FirstAt("sound", {{"channel", "ui"}, {"clip", "ButtonClick"}}, declined), declined, 1e-3);
    const double closed = FirstAt("popup", {{"name", "UIPopupRetrieveLife"}, {"open", false}});
    ExpectDelay(declined, closed, 0.35, "offer closed");
    // The first shake after the offer closes is taken as game over, and the next check requires it
    // to come at once. "14" is 1 * 10 + 3 + 1.
    ExpectLoseSequence(FirstAt("camera", {{"action", "shake"}}, closed), "14");
    ExpectDelay(closed, FirstAt("camera", {{"action", "shake"}}, closed), 0, "game over after the offer closed");
    EXPECT_EQ(Events("analytics", {{"name", "FB_Level_Fail"}}).size(), 1u);
    EXPECT_EQ(UIInGameManager::Instance()->uIPopupLose->LevelText(), "#14");
}

// A fourth report finds the count at zero. It must not take it to -1, open a second offer or mark
// a fourth slot.
TEST_F(LevelEndTest, ALossWithNoBallLeftChangesNothing) {
    OpenLevel(0, 2);
    const double third = LoseBalls(3);
    RunTo(third + 0.1);
    // Sent 0.1 s after the third loss, before the offer opens at 0.35 s, so the open popup cannot
    // be what holds the report off.
    GameController::Instance()->OnBallDead.Invoke();  // a stale report after the last ball
    RunTo(third + 1.0);
    EXPECT_EQ(GameController::Instance()->CurrentBallCount(), 0);
    for (const auto& line : Events("balls")) EXPECT_GE(line["value"].get<int>(), 0);
    EXPECT_EQ(Events("popup", {{"name", "UIPopupRetrieveLife"}, {"open", true}}).size(), 1u);
    EXPECT_EQ(Events("hud_fail").size(), 3u);
}

// Accepting the offer leads through a shorter change of turn: once the popup has closed, the ball
// is granted and the fade starts together, and play reopens 0.5 s later.
TEST_F(LevelEndTest, TheExtraBallOpensATurnWithoutShakeAndItsLossEndsTheLevel) {
    OpenLevel(1, 3);
    const double third = LoseBalls(3);
    RunTo(third + 1.0);
    const double rewarded = engine.Time().time;
    // Calling the reward handler directly takes the path of an earned reward.
    Offer().OnSaveMeRewarded();
    RunTo(rewarded + 2.0);

    const double closed = FirstAt("popup", {{"name", "UIPopupRetrieveLife"}, {"open", false}});
    ExpectDelay(rewarded, closed, 0.35, "offer closed");
    EXPECT_TRUE(GameController::Instance()->IsExtraLifeRetrieved());
    const auto balls = Events("balls");
    EXPECT_EQ(balls.back()["value"], 1);
    ExpectDelay(closed, balls.back()["t"].get<double>(), 0, "extra ball granted");
    EXPECT_EQ(Events("hearts").back()["available"], 1);
    // This has to stay ahead of the last loss: the search has no upper limit and would find the
    // shake which that loss brings.
    EXPECT_EQ(FirstAt("camera", {{"action", "shake"}}, third + 0.01), -1) << "the extra ball's turn has no shake";
    const double fadeIn = FirstAt("fade", {{"direction", "in"}}, closed);
    ExpectDelay(balls.back()["t"].get<double>(), fadeIn, 0, "fade in");
    ExpectDelay(fadeIn, FirstAt("state", {{"value", "Playing"}}, closed), 0.5, "play reopens");

    const double lastLoss = engine.Time().time;
    GameController::Instance()->OnBallDead.Invoke();
    RunTo(lastLoss + 3.0);
    // The slot follows from the balls left. The third loss takes the count from 1 to 0 and marks
    // slot 2, and the extra ball goes from 1 to 0 once more.
    EXPECT_EQ(Events("hud_fail", {{"slot", 2}}).size(), 2u) << "the third slot is marked again";
    EXPECT_EQ(Events("popup", {{"name", "UIPopupRetrieveLife"}, {"open", true}}).size(), 1u) << "no second offer";
    // With the offer used up, the shake of game over comes 0.35 s after the loss, the delay at
    // which the offer opened before.
    const double gameOver = FirstAt("camera", {{"action", "shake"}}, lastLoss);
    ExpectDelay(lastLoss, gameOver, 0.35, "straight to game over");
    ExpectLoseSequence(gameOver, "14");
}

// Plays the same level twice in one run. The restart keeps chapter and level, so both reports
// carry 2 * 10 + 4 + 1 = 25.
TEST_F(LevelEndTest, TheFailReportIsSentEachTimeTheLevelIsLost) {
    OpenLevel(2, 4);
    for (int play = 0; play < 2; ++play) {
        // The engine clock runs on across the reload, so the losses are placed from the current
        // time and not from zero.
        const double third = LoseBalls(3, engine.Time().time + INTRO_END + 0.2);
        RunTo(third + 1.0);
        Offer().OnCloseBtnClick();
        // Declined at 1.0 s after the loss, the offer closes at 1.35 and the lose popup opens 1.9
        // s later, at 3.25. Waiting until 4.0 makes sure its restart button is there to press.
        RunTo(third + 4.0);
        UIInGameManager::Instance()->uIPopupLose->OnBtnRestartClick();
        RunTo(engine.Time().time + FRAME);  // the level is loaded again at the end of the frame
    }
    const auto fails = Events("analytics", {{"name", "FB_Level_Fail"}});
    ASSERT_EQ(fails.size(), 2u);
    for (const auto& f : fails) EXPECT_EQ(f["value"], "25");
    EXPECT_TRUE(Events("analytics", {{"name", "FB_Level_Pass"}}).empty());
}

// One win: the progress stored beforehand, how the level is played, and what must be stored,
// reported and shown afterwards.
struct WinCase {
    friend void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }
    // Also becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    int chapter, level;
    int lossesBefore;  // 3: the holed ball is the extra one
    bool perfect;
    // Saved progress before the level opens. storedMax is a global level number counted from zero,
    // the same scale as chapter * 10 + level.
    int storedStars, storedMax, storedCoins;
    int expectStars, expectCoins, expectMax;
    bool expectGoNext;
    const char* passValue;  // nullptr: no pass report
    // Stars of this win alone. They can be fewer than expectStars, because the store keeps the
    // best result: a replay with one lost ball shows 2 while 3 stay stored.
    int popupStars;
};

// The fixture already derives from GoogleTest's Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base. The leading :: is needed because plain testing
// would mean game::testing here.
class WinTest : public LevelEndTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinTest, StoresStarsCoinsAndUnlockThenPlaysTheWinSequence) {
    const WinCase& c = GetParam();
    const std::string starsKey = "level_stars_" + std::to_string(c.chapter) + "_" + std::to_string(c.level);
    store->SetInt(starsKey, c.storedStars);
    store->SetInt("max_level_unlocked", c.storedMax);
    store->SetInt("coins_collected", c.storedCoins);
    // Opening comes after the seeding above, so the level starts with the stored progress in
    // place.
    OpenLevel(c.chapter, c.level);
    double win = INTRO_END + 0.2;
    // The win falls on the turn after the last loss: two losses at 2.5 and 4.0 s put it at 5.5 s.
    if (c.lossesBefore > 0) win = LoseBalls(c.lossesBefore) + TURN_GAP;
    // After three losses the offer is open at 7.0 s and the reward is taken there. The popup
    // closes 0.35 s later and play reopens after another 0.5, at 7.85, so the win moves to 8.5 s.
    if (c.lossesBefore >= 3) {
        RunTo(win);
        Offer().OnSaveMeRewarded();
        win += TURN_GAP;
    }
    RunTo(win);
    // A timing slip stops the test here, before it shows up as a row of unrelated mismatches
    // below.
    ASSERT_EQ(GameController::Instance()->State(), E::GameStates::Playing);
    win = engine.Time().time;
    GameController::Instance()->OnBallWin.Invoke(c.perfect);
    RunTo(win + 2.0);

    // The fallback of -1 matches no expected value, so a key that was not written fails the check.
    EXPECT_EQ(store->GetInt(starsKey, -1), c.expectStars);
    EXPECT_EQ(store->GetInt("coins_collected", -1), c.expectCoins);
    EXPECT_EQ(store->GetInt("max_level_unlocked", -1), c.expectMax);
    EXPECT_EQ(LevelsManager::Instance()->goNextLevel, c.expectGoNext);
    const auto passes = Events("analytics", {{"name", "FB_Level_Pass"}});
    // In the table a pass report goes with a win that raises the highest unlocked level; replays
    // of a level already passed have nullptr.
    if (c.passValue) {
        ASSERT_EQ(passes.size(), 1u);
        EXPECT_EQ(passes[0]["key"], "Level");
        EXPECT_EQ(passes[0]["value"], c.passValue);
    } else {
        EXPECT_TRUE(passes.empty());
    }

    EXPECT_NEAR(FirstAt("state", {{"value", "GameOver"}}, win), win, 1e-3);
    EXPECT_NEAR(FirstAt("golfer", {{"state", "Win"}}, win), win, 1e-3);
    EXPECT_NEAR(FirstAt("sound", {{"channel", "extra"}, {"clip", "Win"}}, win), win, 1e-3);
    EXPECT_NEAR(FirstAt("coins", {{"value", c.expectCoins}}, win), win, 1e-3);
    // Unlike the lose banner, this one comes without delay. The HUD leaves at 1.05 s and the popup
    // opens at 1.4 s, inside the 2.0 s already run.
    const double banner = FirstAt("banner", {{"type", "Win"}}, win);
    EXPECT_NEAR(banner, win, 1e-3);
    const double hudOut = FirstAt("hud", {{"show", false}}, win);
    ExpectDelay(banner, hudOut, 1.05, "HUD out");
    const double popup = FirstAt("popup", {{"name", "UIPopupWin"}, {"open", true}});
    ExpectDelay(hudOut, popup, 0.35, "win popup");
    const auto opened = Events("popup", {{"name", "UIPopupWin"}, {"open", true}});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["stars"], c.popupStars);
    EXPECT_EQ(opened[0]["level"], "#" + std::to_string(c.chapter * 10 + c.level + 1));
    EXPECT_EQ(opened[0]["coins"], std::to_string(c.expectCoins));
    EXPECT_EQ(StateAt(win + 2.0), "GameOver");
}

// A plain win pays 10 coins and a perfect one 30. Stars are three less the balls lost, but the
// extra ball still earns one. Winning chapter 0, level 9 unlocks global number 10, the first level
// of chapter 1. In the last row INT_MAX - 5 + 30 would overflow, so the total stops at INT_MAX.
INSTANTIATE_TEST_SUITE_P(
    Wins, WinTest,
    ::testing::Values(
        WinCase{"FirstBallPerfect", 1, 3, 0, true, 0, 13, 0, 3, 30, 14, true, "14", 3},
        WinCase{"FirstBallPlain", 0, 0, 0, false, 0, 0, 100, 3, 110, 1, true, "1", 3},
        WinCase{"ThirdBall", 0, 0, 2, false, 0, 0, 0, 1, 10, 1, true, "1", 1},
        WinCase{"ExtraBall", 2, 4, 3, true, 0, 24, 0, 1, 30, 25, true, "25", 1},
        WinCase{"ReplayWithFewerBallsKeepsStarsButPays", 0, 2, 1, false, 3, 9, 50, 3, 60, 9, false, nullptr, 2},
        WinCase{"ReplayRaisesStars", 0, 2, 0, false, 1, 9, 0, 3, 10, 9, false, nullptr, 3},
        WinCase{"LastLevelOfAChapterUnlocksTheNextChapter", 0, 9, 0, false, 0, 9, 0, 3, 10, 10, true, "10", 3},
        WinCase{"CoinsHeldAtTheTopOfTheRange", 0, 0, 0, true, 0, 0, INT_MAX - 5, 3, INT_MAX, 1, true, "1", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The first win raises the unlocked level from 13 to 14. The second finds it there already, so it
// clears goNextLevel and sends no report, yet still pays: 10 + 10 = 20 coins. Its two stars leave
// the stored three alone.
TEST_F(LevelEndTest, ThePassIsReportedOnlyForTheFirstWin) {
    store->SetInt("max_level_unlocked", 13);
    OpenLevel(1, 3);
    RunTo(INTRO_END + 0.2);
    GameController::Instance()->OnBallWin.Invoke(false);
    RunTo(engine.Time().time + 2.0);
    UIInGameManager::Instance()->uIPopupWin->OnBtnRestartClick();
    // Leaves time for the reload and for the whole introduction to play again before the next ball
    // is lost.
    RunTo(engine.Time().time + INTRO_END + 0.5);
    ASSERT_EQ(engine.Scenes().ActiveSceneName(), "MainGame");
    LoseBalls(1, engine.Time().time);
    RunTo(engine.Time().time + TURN_GAP);
    GameController::Instance()->OnBallWin.Invoke(false);
    RunTo(engine.Time().time + 2.0);

    EXPECT_EQ(Events("analytics", {{"name", "FB_Level_Pass"}}).size(), 1u);
    EXPECT_FALSE(LevelsManager::Instance()->goNextLevel);
    EXPECT_EQ(store->GetInt("coins_collected", -1), 20);
    EXPECT_EQ(store->GetInt("level_stars_1_3", -1), 3);
    EXPECT_EQ(store->GetInt("max_level_unlocked", -1), 14);
}

// Listeners on both events note the ball's state at the moment they are called. Were the event
// raised first, they would record Flying.
TEST_F(LevelEndTest, TheBallChangesItsStateBeforeRaisingItsEvent) {
    OpenLevel(0, 0);
    RunTo(INTRO_END + 0.2);
    Ball* ball = GameController::Instance()->CurrentBall();
    ASSERT_NE(ball, nullptr);
    std::vector<E::BallState> seen;
    GameController::Instance()->OnBallDead.Add([&] { seen.push_back(ball->CurrentBallState()); });
    GameController::Instance()->OnBallWin.Add([&](bool) { seen.push_back(ball->CurrentBallState()); });

    ball->ChangeBallState(E::BallState::Flying);  // only a ball in flight is lost or holed
    ball->BallFail();
    EXPECT_FALSE(ball->Object()->ActiveSelf());
    RunTo(engine.Time().time + TURN_GAP);
    EXPECT_TRUE(ball->Object()->ActiveSelf()) << "the next turn shows the ball again";

    // The hole is an ordinary object placed on the "Hole" layer. The layer is looked up by name,
    // and a negative result means the engine does not know it.
    const int holeLayer = engine.Layers().NameToLayer("Hole");
    ASSERT_GE(holeLayer, 0);
    engine::GameObject* hole = engine.Scenes().ActiveScene()->CreateObject("TestHole");
    hole->SetLayer(holeLayer);
    hole->GetTransform().SetPosition({4, 1, 0});
    ball->ChangeBallState(E::BallState::Flying);
    // The contact is built by hand and passed to the handler, so the test does not depend on
    // physics steering the ball into the hole.
    engine::Collision2D contact;
    contact.gameObject = hole;
    ball->OnCollisionEnter2D(contact);
    RunTo(engine.Time().time + 0.1);

    // One entry for each event, in order: the loss first, then the win on the following turn.
    EXPECT_EQ(seen, (std::vector<E::BallState>{E::BallState::Dead, E::BallState::Win}));
    const auto burst = Events("coin_burst");
    ASSERT_EQ(burst.size(), 1u);
    EXPECT_EQ(burst[0]["count"], 3) << "no contact yet: the win is perfect";
    EXPECT_EQ(store->GetInt("coins_collected", -1), 30);
    EXPECT_FALSE(Events("sound", {{"channel", "sfx"}, {"clip", "BallHole"}}).empty());
}

// Built on the base fixture and without OpenLevel: the play scene's objects are registered under a
// second name and opened alone. The win sequence must run to its popup even though there is no
// progress to update.
TEST_F(PlaySceneTest, APlaySceneOnItsOwnPlaysTheSequencesButStoresAndReportsNothing) {
    engine.Scenes().Register("PlayOnly", BuildMainGameObjects);
    Open("PlayOnly");
    RunTo(INTRO_END);
    EXPECT_EQ(StateAt(INTRO_END), "Playing") << "no saved progress: no tutorial";
    GameController::Instance()->OnBallWin.Invoke(true);
    RunTo(engine.Time().time + 2.0);

    const auto opened = Events("popup", {{"name", "UIPopupWin"}, {"open", true}});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["stars"], 3);
    EXPECT_EQ(opened[0]["level"], "");
    // HasKey tells a value that was not written from a stored zero, which GetInt with a default
    // could hide.
    EXPECT_FALSE(store->HasKey("coins_collected"));
    EXPECT_FALSE(store->HasKey("max_level_unlocked"));
    EXPECT_TRUE(Events("analytics").empty());
    EXPECT_TRUE(Events("sound").empty()) << "no sound manager in this scene";
}

}  // namespace
}  // namespace game::testing
