// The tutorials on screen: the first-play hand and hint through a press, a cancel and a
// launch, and the wind tutorial's spotlight, backdrop and panel with its dismissal.
#include "tests/game/ingame_ui/effects_fixture.h"

#include "engine/ui/canvas_group.h"
#include "game/core/game_controller.h"
#include "game/ingame_ui/fx_spotlight.h"
#include "game/ingame_ui/tutorial_manager.h"
#include "game/level/level_tile_loader.h"

namespace game::testing {
namespace {

// Follows the two tutorials in an opened scene, by their on-screen objects and by the logged
// events. Each fixture runs just past the end of the introduction, when a tutorial starts, and
// asserts that the expected one is active. The stored "first_time_play" value separates them:
// unset leads to the hand and hint, set on a windy level leads to the spotlight and panel. Most
// tests call the manager's own methods in place of a press, launch or dismissal; one feeds real
// touches. Animation checks in the timing tests count from the logged start.
constexpr double INTRO_END = 2.3;  // HUD 0.5 + 0.75 + banner 1.05

class FirstPlayTutorialTest : public EffectsSceneTest {
protected:
    void SetUp() override {
        Open();
        RunTo(INTRO_END + 0.01);
        tutorial = TutorialManager::Instance();
        ASSERT_NE(tutorial, nullptr);
        ASSERT_TRUE(tutorial->isTutorialActive);
    }
    engine::Vec3 Hand() const { return tutorial->handHelp.Get()->GetTransform().LocalPosition(); }
    // The hint needs both its parent object and its text active; either one being off hides it.
    bool HintShown() const {
        return tutorial->tutorialObj.Get()->ActiveSelf() && tutorial->tutorialText.Get()->Object()->ActiveSelf();
    }
    float TextAlpha() const { return tutorial->tutorialText.Get()->Alpha(); }
    TutorialManager* tutorial = nullptr;
};

TEST_F(FirstPlayTutorialTest, HandSlidesAgainAndAgainAndTheHintPulses) {
    ASSERT_TRUE(HintShown());
    const engine::Vec3 from = tutorial->startHandPos, to = tutorial->endHandPos;
    // With equal ends the midpoint and movement checks would pass even if the hand stood still.
    ASSERT_NE(from, to);
    const double t0 = FirstAt("tutorial", {{"name", "first_play"}, {"shown", true}});
    // InOutQuad: half way at half time.
    RunTo(t0 + 0.75);
    EXPECT_NEAR(Hand().x, (from.x + to.x) / 2, 8);
    EXPECT_NEAR(Hand().y, (from.y + to.y) / 2, 8);
    // The pulse peaks at 0.5 s and is back at 0.5 after 1 s, so at 0.75 s it is half way down, at
    // 0.75.
    EXPECT_NEAR(TextAlpha(), 0.75f, 0.05f) << "0.5 -> 1 -> 0.5 every second";
    // Each slide starts again from the start.
    RunTo(t0 + 1.5 + 0.05);
    // The second slide is 0.05 s old, and the easing starts so slowly that the hand has covered
    // well under a hundredth of the way.
    EXPECT_NEAR(Hand().x, from.x, 10);
    EXPECT_NEAR(Hand().y, from.y, 10);
    RunTo(t0 + 2.0);
    EXPECT_NEAR(TextAlpha(), 0.5f, 0.05f);
}

TEST_F(FirstPlayTutorialTest, TheDragTheHandShowsShootsTowardsTheHole) {
    // The player copies the hand: a press, the hand's slide (canvas units are pixels at
    // 1080 lines, y up), a release. The hole is ahead of the tee, up the screen's right.
    engine.GetInput().SetScreenSize(1920, 1080);
    const engine::Vec3 slide = tutorial->endHandPos - tutorial->startHandPos;
    const engine::Vec2 press{960, 540};
    engine::Input& in = engine.GetInput();
    in.FeedTouch(0, engine::TouchPhase::Began, press);
    RunTo(engine.Time().time + FRAME);
    for (int i = 1; i <= 6; ++i) {
        // Touch y grows downwards while the slide's y grows upwards, hence the minus: for a slide
        // of -60, the third of six moves is at 540 + 30 = 570.
        in.FeedTouch(0, engine::TouchPhase::Moved, {press.x + slide.x * i / 6, press.y - slide.y * i / 6});
        RunTo(engine.Time().time + FRAME);
    }
    in.FeedTouch(0, engine::TouchPhase::Ended, {press.x + slide.x, press.y - slide.y});
    RunTo(engine.Time().time + 0.5);
    const auto shots = Events("shot");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_GT(shots[0]["fx"].get<double>(), 0) << "forward, towards the flag";
    EXPECT_GT(shots[0]["fy"].get<double>(), 0) << "up into an arc";
}

TEST_F(FirstPlayTutorialTest, PressHidesCancelShowsFromTheStartLaunchEndsForGood) {
    // Part way through the first slide, so the hand is away from its start when it is stopped.
    RunTo(INTRO_END + 0.6);
    tutorial->DeActiveTutorial(false);  // the press of an aim
    EXPECT_FALSE(HintShown());
    EXPECT_TRUE(tutorial->isTutorialActive);
    const engine::Vec3 stopped = Hand();
    // Still within the 1.5 s of that slide, so a hand left running would have moved on by now.
    RunTo(INTRO_END + 1.2);
    EXPECT_EQ(Hand(), stopped) << "stopped where it was, not run to its end";
    // Hiding for an aim stores nothing; only the launch below records the tutorial as done.
    EXPECT_EQ(store->GetInt("first_time_play", 0), 0);

    tutorial->ActiveTutorial();  // a cancelled aim
    EXPECT_TRUE(HintShown());
    // Position and alpha both restart from the beginning and do not continue from where the press
    // stopped them.
    EXPECT_EQ(Hand(), tutorial->startHandPos);
    EXPECT_FLOAT_EQ(TextAlpha(), 0.5f);
    RunTo(INTRO_END + 1.5);
    EXPECT_NE(Hand(), tutorial->startHandPos) << "sliding again";

    tutorial->DeActiveTutorial(true);  // a launch
    EXPECT_FALSE(HintShown());
    EXPECT_FALSE(tutorial->isTutorialActive);
    EXPECT_EQ(store->GetInt("first_time_play", 0), 1);
}

class WindTutorialTest : public EffectsSceneTest {
protected:
    void SetUp() override {
        // Stored before the scene opens, so the first-play tutorial counts as done and leaves room
        // for the wind one.
        store->SetInt("first_time_play", 1);
        Open();
        RunTo(0);
        // Marks the level as windy after the scene is up but before the introduction ends, in time
        // for the tutorial that starts then.
        LevelTileLoader::Instance()->windLevel = true;
        RunTo(INTRO_END + 0.01);
        tutorial = TutorialManager::Instance();
        ASSERT_TRUE(tutorial->isTutorialWindActive);
        start = FirstAt("tutorial", {{"name", "wind"}, {"shown", true}});
        // The tests add their offsets to this time, so it must be a real one and not the -1 it
        // starts with.
        ASSERT_GE(start, 0);
    }
    // A reference that no longer resolves counts as off, just like an inactive object.
    static bool On(const engine::Ref<engine::GameObject>& o) { return o.Get() && o.Get()->ActiveSelf(); }
    float MaskScale() const { return tutorial->masking.Get()->GetTransform().LocalScale().x; }
    TutorialManager* tutorial = nullptr;
    double start = -1;
};

TEST_F(WindTutorialTest, SpotlightClosesOnTheHoleThenOpensAndThePanelComesAtThreeSeconds) {
    auto* hole = LevelTileLoader::Instance()->CurrentFinishPoint();
    ASSERT_NE(hole, nullptr);
    const engine::Vec3 maskAt = tutorial->masking.Get()->GetTransform().Position();
    // Only x and y are compared; the mask's depth need not match the hole's.
    EXPECT_NEAR(maskAt.x, hole->GetTransform().Position().x, 1e-4f);
    EXPECT_NEAR(maskAt.y, hole->GetTransform().Position().y, 1e-4f);
    EXPECT_TRUE(On(tutorial->masking));
    EXPECT_TRUE(On(tutorial->tutorialWindObj));
    EXPECT_FALSE(On(tutorial->blackBG)) << "the backdrop waits 0.15 s";
    EXPECT_GT(MaskScale(), 100);

    RunTo(start + 0.2);
    EXPECT_TRUE(On(tutorial->blackBG));
    RunTo(start + 1.05);
    EXPECT_FLOAT_EQ(MaskScale(), TutorialManager::MASK_NARROW);
    auto* spotlight = tutorial->blackBG.Get()->GetComponent<FXSpotlight>();
    ASSERT_NE(spotlight, nullptr);
    // At its narrowest the mask leaves an opening of seven base radii.
    EXPECT_NEAR(spotlight->OpeningRadius(), spotlight->baseRadius * 7, 1e-4f) << "a small circle around the hole";
    RunTo(start + 2.5);
    EXPECT_GT(MaskScale(), TutorialManager::MASK_NARROW) << "opening again";
    EXPECT_FALSE(On(tutorial->tutorialWindUI));
    // Checks at 2.98 and 3.02 s pin the panel to 3 s; by the second, the backdrop and mask must be
    // gone too.
    RunTo(start + 2.98);
    EXPECT_FALSE(On(tutorial->tutorialWindUI));
    RunTo(start + 3.02);
    EXPECT_TRUE(On(tutorial->tutorialWindUI));
    EXPECT_FALSE(On(tutorial->blackBG));
    EXPECT_FALSE(On(tutorial->masking));
    ExpectDelay(start, FirstAt("tutorial_step", {{"step", "panel"}}), 3.0, "wind panel");
    EXPECT_EQ(StateAt(start + 3.02), "None") << "no aiming until the panel is dismissed";
}

TEST_F(WindTutorialTest, NothingPlaysUntilDismissedThenPlayOpensOnce) {
    // Five seconds after the panel appeared: it does not time out, and the state stays None.
    RunTo(start + 8);
    EXPECT_EQ(GameController::Instance()->State(), E::GameStates::None);
    EXPECT_TRUE(On(tutorial->tutorialWindUI));
    tutorial->DeactiveTutorialWind();
    EXPECT_FALSE(On(tutorial->tutorialWindUI));
    EXPECT_FALSE(On(tutorial->tutorialWindObj));
    EXPECT_EQ(GameController::Instance()->State(), E::GameStates::Playing);
    EXPECT_EQ(store->GetInt("first_time_play_wind", 0), 1);
    tutorial->DeactiveTutorialWind();  // a second press of a panel already gone
    // The second call finds the tutorial already over and must not log another end.
    EXPECT_EQ(Events("tutorial", {{"name", "wind"}, {"shown", false}}).size(), 1u);
}

}  // namespace
}  // namespace game::testing
