// The play scene's popups: stars, level number and coins of the end-of-level popups, the win
// fireworks and their stop, the extra-ball offer's movement, the pause rule from the buttons.
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_data_manager.h"
#include "game/ingame_ui/ui_popup_lose.h"
#include "game/ingame_ui/ui_popup_pause.h"
#include "game/ingame_ui/ui_popup_retrieve_life.h"
#include "game/ingame_ui/ui_popup_win.h"
#include "game/ingame_ui/ui_popup_win_lose.h"
#include "game/level/levels_manager.h"
#include "game/level_select/ui_loading_screen.h"
#include "tests/game/ingame_ui/hud_world.h"

namespace game::testing {
namespace {

// Opens the play scene's popups directly, presses their buttons, and reads the result from the
// widgets, the game state and the trace. OpenAt must come first: it brings up the world at a
// chosen chapter, level and coin total, and the accessors dereference popups that belong to that
// world. Run then moves game time on, so animations and delayed effects can be checked before,
// during and after they happen. Sounds, fireworks, popup closings and scene loads are counted from
// trace events, which also shows that something happened once and not twice.
class PopupTest : public HudWorld {
protected:
    void OpenAt(int chapter, int level, int coins) {
        // Stand-ins for the scenes a popup's buttons load.
        engine.Scenes().Register("MainGame", [](engine::Scene&) {});
        engine.Scenes().Register("LevelSelect", [](engine::Scene&) {});
        // Captures by value, so the setup does not depend on OpenAt's parameters still being alive
        // when it is called.
        Open(true, [=] {
            LevelsManager::Instance()->currentChapterItemInfo.chapterID = chapter;
            LevelsManager::Instance()->currentLevelItemInfo.levelID = level;
            GameDataManager::Instance()->SetCoinsCollected(coins);
        });
    }
    UIPopupWin& Win() { return *Hud().uIPopupWin; }
    UIPopupRetrieveLife& Offer() { return *Hud().uIPopupRetrieveLife; }
    /// Times (from `from`) of the firework trace lines.
    std::vector<double> FireworkTimes(double from) {
        std::vector<double> out;
        for (const auto& text : engine.GetTrace().Lines()) {
            auto line = nlohmann::json::parse(text);
            // A line without an "event" key yields a null value here, which matches nothing, so
            // other kinds of line are passed over.
            if (line["event"] == "firework") out.push_back(line["t"].get<double>() - from);
        }
        return out;
    }
};

TEST_F(PopupTest, WinShowsTheStarsOfTheBallsLeftTheLevelNumberAndTheCoins) {
    OpenAt(1, 2, 1250);
    Hud().OpenPopupWinLose(true, 2);
    ASSERT_TRUE(Win().Object()->ActiveSelf());
    ASSERT_EQ(Win().stars.size(), 3u);
    EXPECT_TRUE(Win().stars[0]->ActiveSelf());
    EXPECT_TRUE(Win().stars[1]->ActiveSelf());
    EXPECT_FALSE(Win().stars[2]->ActiveSelf());
    EXPECT_EQ(Win().levelTxt->GetText(), "#13");
    EXPECT_EQ(Win().coinNumTxt->GetText(), "1250");
    // The icon keeps a gap of 30 to the left of the number and moves with its width: a text 80
    // wide puts it at -110.
    EXPECT_FLOAT_EQ(Win().coinIcon->AnchoredPosition().x, -30 - Win().coinNumTxt->GetRectTransform()->Size().x);
    Run(1);
    // Only the two lit stars are checked; the third was never activated.
    for (int i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(Win().stars[i]->GetTransform().LocalScale().x, 1) << "star " << i << " landed";
}

TEST_F(PopupTest, LevelNumberIsShownFromOne) {
    struct Case { int chapter, level; const char* text; };
    // Ten levels to a chapter, both counted from zero: chapter 1, level 2 gives 1 * 10 + 2 + 1 =
    // 13, and chapter 15, level 9 gives 160.
    for (const Case c : {Case{0, 0, "#1"}, Case{1, 2, "#13"}, Case{15, 9, "#160"}}) {
        // Each case opens the world again, so the popup is fetched through Hud() every time and
        // not kept across cases.
        OpenAt(c.chapter, c.level, 0);
        Hud().OpenPopupWinLose(false, 0);
        EXPECT_EQ(Hud().uIPopupLose->levelTxt->GetText(), c.text);
        EXPECT_EQ(Hud().uIPopupLose->coinNumTxt->GetText(), "0");
    }
}

TEST_F(PopupTest, ClosedPopupsStillTakeANewCoinTotal) {
    // A coin video pays while the win popup is open: the lose popup, closed, shows it too.
    OpenAt(0, 0, 10);
    UIPopupLose& lose = *Hud().uIPopupLose;
    // The point of the test is an inactive popup, so this is a precondition and not a result.
    ASSERT_FALSE(lose.Object()->ActiveSelf());
    lose.UpdateCoinNumber(10);
    const float before = lose.coinIcon->AnchoredPosition().x;
    lose.UpdateCoinNumber(100060);
    EXPECT_EQ(lose.coinNumTxt->GetText(), "100060");
    EXPECT_FLOAT_EQ(lose.coinIcon->AnchoredPosition().x, -30 - lose.coinNumTxt->GetRectTransform()->Size().x);
    // The formula above would also hold if the text width had stayed at its old value; this shows
    // that the longer number really pushed the icon left.
    EXPECT_LT(lose.coinIcon->AnchoredPosition().x, before);
}

TEST_F(PopupTest, FireworksStartHalfASecondApartWithASoundEach) {
    OpenAt(0, 0, 0);
    const double opened = engine.Time().time;
    Hud().OpenPopupWinLose(true, 3);
    // The starts are due at 0, 0.5 and 1.0 s, so 1.2 s takes in all three.
    Run(1.2);
    auto times = FireworkTimes(opened);
    ASSERT_EQ(times.size(), 3u);
    // A start can only land on a frame, hence the tolerance of one frame.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(times[i], 0.5 * i, DT + 1e-6) << "firework " << i;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Win().fireworks[i]->ActiveSelf());
    EXPECT_EQ(CountEvents("sound", {{"clip", "Fireworks"}}), 3);
}

TEST_F(PopupTest, LevelSelectAtSevenTenthsStopsTheThirdFireworkAndHidesTheOthers) {
    OpenAt(0, 0, 0);
    const double opened = engine.Time().time;
    Hud().OpenPopupWinLose(true, 3);
    // At 0.7 s the fireworks of 0 and 0.5 s have started and the one due at 1.0 s has not.
    Run(0.7);
    ASSERT_TRUE(Click("BtnWinLevelSelect"));
    // Runs well past 1.0 s, so a third firework that was still scheduled would show up in the
    // trace.
    Run(1);
    EXPECT_EQ(FireworkTimes(opened).size(), 2u);
    EXPECT_FALSE(Win().fireworks[2]->ActiveSelf());
    // The two already started are hidden through their parent, so it is the parent's flag that is
    // read.
    EXPECT_FALSE(Win().fireworks[0]->Parent()->ActiveSelf());
    EXPECT_FALSE(Win().Object()->ActiveSelf());
    EXPECT_EQ(CountEvents("sound", {{"clip", "Fireworks"}}), 2);
    EXPECT_EQ(CountEvents("sound", {{"clip", "ButtonClick"}}), 1);
    EXPECT_EQ(CountEvents("loading", {{"type", "Home"}}), 1);
}

TEST_F(PopupTest, OfferSlidesUpDimsAndClosesOnlyAfterItsMovement) {
    OpenAt(0, 0, 0);
    Offer().OpenPopup();
    engine::RectTransform& content = *Offer().popupContent;
    EXPECT_TRUE(Offer().isOpening);
    // The content travels one way through the screen: in from -600, at rest at 0, out to 600. The
    // backdrop goes from 0 to 0.4 and back.
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, -600);
    EXPECT_FLOAT_EQ(Offer().bg->Alpha(), 0);
    // Just longer than the 0.35 s the movement takes.
    Run(0.36);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(Offer().bg->Alpha(), 0.4f);

    ASSERT_TRUE(Click("BtnRetrieveClose"));
    const double pressed = engine.Time().time - DT;  // the press lands on the release frame
    EXPECT_EQ(CountEvents("sound", {{"clip", "ButtonClick"}}), 1);
    while (Offer().isOpening && engine.Time().time < pressed + 2) Frame();
    // The loop gives up 2 s after the press, so a popup that never closes fails here instead of
    // hanging the test.
    EXPECT_NEAR(engine.Time().time - pressed, 0.35, 2 * DT + 1e-6);
    EXPECT_FALSE(Offer().Object()->ActiveSelf());
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 600);
    EXPECT_FLOAT_EQ(Offer().bg->Alpha(), 0);
    // Closing by the button ends the offer without granting the ball.
    EXPECT_FALSE(GameController::Instance()->IsExtraLifeRetrieved());
}

TEST_F(PopupTest, CompletedSaveMeVideoGrantsTheBallAndClosesLikeTheButton) {
    OpenAt(0, 0, 0);
    Offer().OpenPopup();
    Run(0.4);
    // Calls the reward handler directly, in place of watching a video.
    Offer().OnSaveMeRewarded();
    // The ball is granted at once, while isOpening stays true until the popup has moved away.
    EXPECT_TRUE(GameController::Instance()->IsExtraLifeRetrieved());
    EXPECT_TRUE(Offer().isOpening) << "still moving away";
    EXPECT_EQ(CountEvents("sound", {{"clip", "ButtonClick"}}), 1);
    Run(0.4);
    EXPECT_FALSE(Offer().isOpening);
}

TEST_F(PopupTest, PauseAndResumeFromTheButtonsReturnToTheInterruptedState) {
    struct Case { E::GameStates before; };
    for (const Case c : {Case{E::GameStates::Playing}, Case{E::GameStates::None}}) {
        OpenAt(0, 0, 0);
        // Clicks are counted as a difference from here, so earlier ones do not matter; the two
        // expected are the pause and the resume.
        const int clicksBefore = CountEvents("sound", {{"clip", "ButtonClick"}});
        GameController::Instance()->SetState(c.before);
        Hud().ShowUIInGame(true);
        Run(0.6);
        ASSERT_TRUE(Click("BtnPause"));
        EXPECT_EQ(GameController::Instance()->State(), E::GameStates::Pausing);
        Run(0.4);
        ASSERT_TRUE(Click("BtnResume"));
        // The None case is the telling one: a resume that simply set Playing would pass the first
        // case and fail this.
        EXPECT_EQ(GameController::Instance()->State(), c.before) << Name(c.before);
        EXPECT_FALSE(Hud().popupPause->Object()->ActiveSelf());
        EXPECT_EQ(CountEvents("sound", {{"clip", "ButtonClick"}}) - clicksBefore, 2);
    }
}

TEST_F(PopupTest, LeavingFromPauseKeepsThePopupAndThePause) {
    OpenAt(0, 0, 0);
    GameController::Instance()->SetState(E::GameStates::Playing);
    Hud().ShowUIInGame(true);
    Run(0.6);
    ASSERT_TRUE(Click("BtnPause"));
    Run(0.4);
    ASSERT_TRUE(Click("BtnPauseLevelSelect"));
    EXPECT_TRUE(Hud().popupPause->Object()->ActiveSelf());
    EXPECT_EQ(GameController::Instance()->State(), E::GameStates::Pausing);
    EXPECT_TRUE(Hud().loadingScreen->Object()->ActiveSelf());
    // BtnResume is still active underneath, so the click fails because of what lies over it, not
    // because the popup closed.
    EXPECT_FALSE(Click("BtnResume")) << "the loading screen covers the popup";
}

TEST_F(PopupTest, RestartReloadsThePlaySceneBehindTheLoadingScreen) {
    OpenAt(0, 0, 0);
    Hud().OpenPopupWinLose(false, 0);
    Run(0.4);
    // Taken before the click, so the time the click itself uses counts towards the wait checked at
    // the end.
    const double pressed = engine.Time().time;
    ASSERT_TRUE(Click("BtnLoseRestart"));
    EXPECT_EQ(CountEvents("loading", {{"type", "MainGame"}}), 1);
    // The two runs bracket the 1.55 s minimum: after 1.5 s the old scene must still be there,
    // after 1.7 s the new one.
    Run(1.5);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Hud") << "the bar is up for at least 1.55 s";
    Run(0.2);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "MainGame");
    EXPECT_GE(engine.Time().time - pressed, 1.55);
}

// One way out of an end popup. `win` decides which popup opens, so it has to agree with `popup`.
// `button` also becomes the test's name, so it must be unique and made of letters, digits and
// underscores.
struct ExitCase {
    bool win;
    const char* button;
    const char* popup;
};

// Adds the parameter to the popup fixture, so the parameterised test can still use OpenAt and the
// other helpers.
class EndPopupExit : public PopupTest, public ::testing::WithParamInterface<ExitCase> {};

// Both buttons leave the popup, whether it hides at once or stays under the loading screen.
TEST_P(EndPopupExit, EachWayOutWritesThePopupsCloseOnce) {
    const ExitCase c = GetParam();
    OpenAt(0, 0, 0);
    Hud().OpenPopupWinLose(c.win, 1);
    Run(0.4);
    // Opening must not have logged a close, or the count after the click would prove nothing.
    ASSERT_EQ(CountEvents("popup", {{"name", c.popup}, {"open", false}}), 0);
    ASSERT_TRUE(Click(c.button));
    // Far shorter than the loading screen's minimum time, so the close line has to come from the
    // button and not from the old scene going away.
    Run(0.3);
    EXPECT_EQ(CountEvents("popup", {{"name", c.popup}, {"open", false}}), 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, EndPopupExit,
                         ::testing::Values(ExitCase{true, "BtnWinRestart", "UIPopupWin"},
                                           ExitCase{true, "BtnWinLevelSelect", "UIPopupWin"},
                                           ExitCase{false, "BtnLoseRestart", "UIPopupLose"},
                                           ExitCase{false, "BtnLoseLevelSelect", "UIPopupLose"}),
                         [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.button); });

TEST_F(PopupTest, GenericPopupTitlesWinOrLose) {
    OpenAt(0, 0, 0);
    Hud().popupWinLose->OpenPopup(true);
    EXPECT_EQ(Hud().popupWinLose->popupTitle->GetText(), "Win");
    // Opened again without being closed in between: the title has to be rewritten on a popup that
    // is already active.
    Hud().popupWinLose->OpenPopup(false);
    EXPECT_EQ(Hud().popupWinLose->popupTitle->GetText(), "Lose");
    EXPECT_TRUE(Hud().popupWinLose->Object()->ActiveSelf());
    Run(0.4);
    ASSERT_TRUE(Click("BtnWinLoseLevelSelect"));
    EXPECT_EQ(CountEvents("loading", {{"type", "Home"}}), 1);
    EXPECT_EQ(CountEvents("sound", {{"clip", "ButtonClick"}}), 0) << "this popup's buttons make no click";
}

}  // namespace
}  // namespace game::testing
