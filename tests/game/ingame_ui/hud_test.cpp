// The HUD: the ball row through losses and the extra ball, the coin counter's icon, the fade,
// the top bar and the durations the turn controller schedules by.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/aim/trajectory_controller.h"
#include "game/ball/ball.h"
#include "game/core/game_data_manager.h"
#include "game/ingame_ui/ui_message_popup.h"
#include "game/ingame_ui/ui_popup_pause.h"
#include "tests/game/ingame_ui/hud_world.h"

namespace game::testing {
namespace {

// One reading of the ball row. The two markers of a slot are separate objects, so both flags are
// kept: a slot showing both or neither must not pass for a valid one.
struct Slots {
    bool available[3];
    bool lost[3];
};

class HudTest : public HudWorld {
protected:
    Slots Row() {
        Slots s{};
        for (int i = 0; i < 3; ++i) {
            s.available[i] = Hud().pointsObj[i]->ActiveSelf();
            s.lost[i] = Hud().heartsFail[i]->ActiveSelf();
        }
        return s;
    }
    // Each mark checks both flags of its slot: 'o' needs the ball shown and the lost marker
    // hidden, 'x' the reverse. Give at most three marks, since the slot index runs on with the
    // list.
    void ExpectRow(const char* step, std::initializer_list<char> marks) {
        // 'o' available, 'x' lost.
        Slots s = Row();
        int i = 0;
        for (char m : marks) {
            EXPECT_EQ(s.available[i], m == 'o') << step << ", slot " << i;
            EXPECT_EQ(s.lost[i], m == 'x') << step << ", slot " << i;
            ++i;
        }
    }
};

TEST_F(HudTest, BallRowFollowsLossesTheExtraBallAndItsLoss) {
    Open(true);
    auto& controller = *GameController::Instance();
    ExpectRow("level start", {'o', 'o', 'o'});
    Hud().PlayFailAnimation(1);
    ExpectRow("first loss", {'x', 'o', 'o'});
    Hud().PlayFailAnimation(2);
    Hud().PlayFailAnimation(3);
    ExpectRow("third loss", {'x', 'x', 'x'});
    // One ball left after three losses is the extra ball. The refresh gives back the last slot
    // only, so the first two stay lost, and losing it again is reported as loss 3.
    controller.SetCurrentBallCount(1);
    Hud().UpdateHeartsUI();
    ExpectRow("extra ball", {'x', 'x', 'o'});
    Hud().PlayFailAnimation(3);
    ExpectRow("extra ball lost", {'x', 'x', 'x'});
}

TEST_F(HudTest, LostMarkerLandsFromTwoAndAHalfTimesItsSizeInHalfASecond) {
    Open();
    Hud().PlayFailAnimation(1);
    engine::Transform& marker = Hud().heartsFail[0]->GetTransform();
    EXPECT_FLOAT_EQ(marker.LocalScale().x, 2.5f);
    // Half of the 0.5 s gives an eased progress of 0.5 * 0.5 = 0.25, so the scale is about 2.5 -
    // 1.5 * 0.25 = 2.125. A linear shrink would already be at 1.75 and fail the lower bound.
    Run(0.25);
    // InQuad: still large half way through, then quickly down.
    EXPECT_GT(marker.LocalScale().x, 1.9f);
    EXPECT_LT(marker.LocalScale().x, 2.5f);
    // Slightly more than the remaining 0.25 s, so that the last frame of the tween has surely run
    // before the exact comparison.
    Run(0.27);
    EXPECT_FLOAT_EQ(marker.LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(marker.LocalScale().y, 1.0f);
}

// The durations are compared exactly because the turn is scheduled by them: they must not shrink
// when a slide is interrupted or asked for twice. The expected sums are spelled out as float
// terms, since a rounded literal such as 1.05f could differ in the last bit.
TEST_F(HudTest, ReturnedDurationsAreExactWhereverTheBarIs) {
    Open();
    EXPECT_EQ(Hud().ShowUIInGame(true), 0.5f);
    Run(0.2);  // half way in
    EXPECT_EQ(Hud().ShowUIInGame(false), 0.35f);
    EXPECT_EQ(Hud().ShowUIInGame(false), 0.35f);
    Run(1);
    EXPECT_EQ(Hud().ShowUIInGame(true), 0.5f);
    EXPECT_EQ(Hud().PlayFailAnimation(1), 0.5f - 0.15f);
    for (auto type : {E::PopupMessageType::Start, E::PopupMessageType::Win, E::PopupMessageType::Lose,
                      E::PopupMessageType::None})
        EXPECT_EQ(Hud().OpenMessagePopup(type), 0.15f + 0.2f + 0.7f) << Name(type);
}

TEST_F(HudTest, TopBarRestartsAboveAndOvershootsOnTheWayIn) {
    Open();
    engine::RectTransform& bar = *Hud().uiInGameContent;
    Hud().ShowUIInGame(true);
    EXPECT_FLOAT_EQ(bar.AnchoredPosition().y, 80);
    // Forty frames are about 0.67 s, longer than the 0.5 s slide, so the loop sees both the dip
    // below the rest position and the settling at 0.
    float lowest = 80;
    for (int i = 0; i < 40; ++i) {
        Frame();
        lowest = std::min(lowest, bar.AnchoredPosition().y);
    }
    EXPECT_LT(lowest, -1) << "OutBack dips past its rest";
    EXPECT_FLOAT_EQ(bar.AnchoredPosition().y, 0);
    Hud().ShowUIInGame(true);  // already in: it still starts from above
    EXPECT_FLOAT_EQ(bar.AnchoredPosition().y, 80);
    Run(0.6);
    Hud().ShowUIInGame(false);
    // Just past the 0.35 s slide out; by then the bar must be back at 80 and fully transparent.
    Run(0.36);
    EXPECT_FLOAT_EQ(bar.AnchoredPosition().y, 80);
    EXPECT_FLOAT_EQ(bar.Object()->GetComponent<engine::CanvasGroup>()->Alpha(), 0);
}

TEST_F(HudTest, CoinIconMovesByExactlyTheTextsWidthChange) {
    Open();
    engine::Text& text = *Hud().coinNumTxt;
    engine::RectTransform& icon = *Hud().coinIcon;
    const float y = icon.AnchoredPosition().y;
    Hud().UpdateCoinNumber(10);
    EXPECT_EQ(text.GetText(), "10");
    const float width10 = text.GetRectTransform()->Size().x;
    const float x10 = icon.AnchoredPosition().x;
    // The icon sits a fixed 30 units plus the number's width to the left of its anchor, so a wider
    // number pushes it further left by the same amount.
    EXPECT_FLOAT_EQ(x10, -30 - width10);
    Hud().UpdateCoinNumber(1250);
    EXPECT_EQ(text.GetText(), "1250");
    const float width1250 = text.GetRectTransform()->Size().x;
    // Guards the next check: if both numbers measured the same, a change of zero would match an
    // icon that never moved.
    EXPECT_GT(width1250, width10 + 20);
    EXPECT_FLOAT_EQ(icon.AnchoredPosition().x - x10, -(width1250 - width10));
    EXPECT_FLOAT_EQ(icon.AnchoredPosition().y, y);
    Hud().UpdateCoinNumber(7);
    EXPECT_FLOAT_EQ(icon.AnchoredPosition().x, -30 - text.GetRectTransform()->Size().x);
}

TEST_F(HudTest, TheCoinPlateFollowsTheNumbersWidthBothWaysAndStaysPutBetween) {
    Open();
    engine::Text& text = *Hud().coinNumTxt;
    // The plate is two parents above the number. The name check below catches a change in that
    // nesting before sizes are read from the wrong object.
    engine::RectTransform& plate = *text.Object()->Parent()->Parent()->GetComponent<engine::RectTransform>();
    ASSERT_EQ(plate.Object()->Name(), "CoinPlate");
    auto margin = [&] { return plate.Size().x - text.GetRectTransform()->Size().x; };
    Hud().UpdateCoinNumber(10);
    // The plate's size is read only after some frames have run, unlike the text's own width, which
    // the icon test reads straight after the update.
    Run(0.1);
    const float wrap = margin();  // padding, gap and icon around the number
    const float narrow = plate.Size().x;
    // Wider, narrower, then wider again, so a plate that can only grow fails at 7.
    for (int coins : {12500, 7, 999}) {
        SCOPED_TRACE(coins);
        Hud().UpdateCoinNumber(coins);
        Run(0.1);
        EXPECT_FLOAT_EQ(margin(), wrap);
        const float width = plate.Size().x;
        Run(0.5);  // nothing changes while the number stands
        EXPECT_FLOAT_EQ(plate.Size().x, width);
    }
    // Back at the first number the plate must have its first width, which shows that no error
    // builds up over the changes.
    Hud().UpdateCoinNumber(10);
    Run(0.1);
    EXPECT_FLOAT_EQ(plate.Size().x, narrow);
}

TEST_F(HudTest, SavedCoinsAreShownWhenThePlaySceneStarts) {
    // The coins are stored after the HUD objects exist but before their first frame, so the
    // counter has to pick the value up at its start and place the icon to match.
    Open(false, [] { GameDataManager::Instance()->SetCoinsCollected(420); });
    EXPECT_EQ(Hud().coinNumTxt->GetText(), "420");
    EXPECT_FLOAT_EQ(Hud().coinIcon->AnchoredPosition().x, -30 - Hud().coinNumTxt->GetRectTransform()->Size().x);
}

TEST_F(HudTest, FadeOutHidesTheImageAndTheNextFadeInStartsFromClear) {
    Open();
    engine::Image& fade = *Hud().fadeScreen;
    EXPECT_FALSE(fade.Object()->ActiveSelf()) << "hidden when the HUD is created";
    int covered = 0;
    Hud().FadeInScreen([&] { ++covered; });
    EXPECT_TRUE(fade.Object()->ActiveSelf());
    // The fade in takes about half a second: 0.45 s is too early for the callback, 0.55 s is past
    // it. The callback must come once, when the screen is fully covered.
    Run(0.45);
    EXPECT_EQ(covered, 0);
    Run(0.1);
    EXPECT_EQ(covered, 1);
    EXPECT_FLOAT_EQ(fade.Alpha(), 1);

    Hud().FadeOutScreen(nullptr);
    Run(0.27);
    EXPECT_FALSE(fade.Object()->ActiveSelf());
    EXPECT_FLOAT_EQ(fade.Alpha(), 0);

    // Started without a callback, so the count staying at 1 proves that the earlier one was
    // dropped.
    Hud().FadeInScreen(nullptr);
    EXPECT_FLOAT_EQ(fade.Alpha(), 0);
    Run(0.25);
    EXPECT_GT(fade.Alpha(), 0.2f);
    EXPECT_LT(fade.Alpha(), 1);
    Run(0.3);
    EXPECT_EQ(covered, 1) << "a fade calls only its own method";
}

TEST_F(HudTest, BannerIsInactiveAgainWhenItsTimeIsUp) {
    Open();
    engine::GameObject& banner = *Hud().uIMessage->Object();
    const float d = Hud().OpenMessagePopup(E::PopupMessageType::Start);
    EXPECT_TRUE(banner.ActiveSelf());
    // The returned duration is the contract: the banner is still up 0.05 s before it and gone 0.02
    // s after it.
    Run(d - 0.05);
    EXPECT_TRUE(banner.ActiveSelf());
    Run(0.07);
    EXPECT_FALSE(banner.ActiveSelf());
}

TEST_F(HudTest, PauseButtonPausesAndOpensThePausePopup) {
    Open(true);
    GameController::Instance()->SetState(E::GameStates::Playing);
    Hud().ShowUIInGame(true);
    // The bar must have finished its slide in, so that the tap falls on a button at rest.
    Run(0.6);
    ASSERT_TRUE(Click("BtnPause"));
    EXPECT_EQ(GameController::Instance()->State(), E::GameStates::Pausing);
    EXPECT_TRUE(Hud().popupPause->Object()->ActiveSelf());
    EXPECT_EQ(CountEvents("sound", {{"clip", "ButtonClick"}}), 1);
}

TEST_F(HudTest, HiddenBarTakesNoPresses) {
    Open(true);
    Hud().ShowUIInGame(true);
    Run(0.6);
    Hud().ShowUIInGame(false);
    Run(0.4);
    // Click returns false when the event system offers no point for the name, so the hidden button
    // is not even a target.
    EXPECT_FALSE(Click("BtnPause"));
}

TEST_F(HudTest, AimCancelZoneReachesTheAimOnlyWhileTheBallIsAimed) {
    Open(true);
    engine::GameObject* ballObject = engine.Scenes().ActiveScene()->CreateObject("Ball");
    auto* aim = ballObject->AddComponent<TrajectoryController>();
    auto* ball = ballObject->AddComponent<Ball>();
    // The zone is told nothing about the aim itself; the test links aim to ball and makes that
    // ball the controller's current one.
    ball->trajectoryController = aim;
    GameController::Instance()->SetCurrentBall(ball);

    struct Case {
        E::BallState state;
        bool armed;  // what entering the zone leaves the aim's cancel at
    };
    const Case cases[] = {{E::BallState::Idle, false},  {E::BallState::Preparing, true}, {E::BallState::Flying, false},
                          {E::BallState::Dead, false},  {E::BallState::Win, false}};
    for (const Case& c : cases) {
        ball->SetCurrentBallState(c.state);
        // The flag is first set opposite to what an aimed ball would get, so a call that is
        // ignored shows. Preparing goes false to true on entering and true to false on leaving; in
        // the other states the preset value survives both calls.
        aim->SetTriggerCancel(false);
        Hud().CancelTrajectory(true);
        EXPECT_EQ(aim->TriggerCancel(), c.armed) << "entering while " << Name(c.state);
        aim->SetTriggerCancel(true);
        Hud().CancelTrajectory(false);
        EXPECT_EQ(aim->TriggerCancel(), !c.armed) << "leaving while " << Name(c.state);
    }
}

}  // namespace
}  // namespace game::testing
