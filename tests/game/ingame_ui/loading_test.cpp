// The loading screen: the logo's intro, the bar's progress, the minimum time and the held
// activation of the next scene.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/level_select/ui_loading_screen.h"
#include "tests/game/ingame_ui/hud_world.h"

namespace game::testing {
namespace {

// Follows the loading screen from StartLoad through the logo's intro and the bar to its outcome,
// which depends on the type. MainGame and Home end in a scene change, LevelSelect fills the bar
// and calls openChapterMap within the same scene, and an unknown type goes no further than the
// start pose. Tests that replace a hook or the minimum time do so before StartLoad. RunUntilSwitch
// records the frames up to a scene change, so its last sample carries the time of the switch.
class LoadingTest : public HudWorld {
protected:
    void SetUp() override {
        // Both target scenes are registered with empty builders, so there is something to switch
        // to and nothing to build.
        engine.Scenes().Register("MainGame", [](engine::Scene&) {});
        engine.Scenes().Register("LevelSelect", [](engine::Scene&) {});
        Open();
    }
    UILoadingScreen& Screen() { return *Hud().loadingScreen; }
    float Bar() { return Screen().loadingProgress->Value(); }
    engine::RectTransform& Logo() { return *Screen().logo; }

    struct Sample {
        double t;
        float bar;
        std::string scene;
    };
    /// Frames until the active scene changes (or `limit` seconds), with the bar of each frame.
    std::vector<Sample> RunUntilSwitch(double from, double limit) {
        std::vector<Sample> out;
        while (engine.Time().time < from + limit) {
            // The screen belongs to the scene being replaced, so it may be gone; -1 then stands
            // for no bar. The bar is read before the frame, but the time and scene name after it.
            const bool screenAlive = Hud().loadingScreen.Get() != nullptr;
            const float bar = screenAlive ? Bar() : -1;
            Frame();
            out.push_back({engine.Time().time - from, bar, engine.Scenes().ActiveSceneName()});
            // If the limit runs out first, the last sample still says Hud and the callers' scene
            // check fails.
            if (out.back().scene != "Hud") break;
        }
        return out;
    }
};

TEST_F(LoadingTest, StartPoseIsHighAndStretched) {
    Screen().StartLoad(LoadingType::MainGame);
    EXPECT_TRUE(Screen().Object()->ActiveSelf());
    EXPECT_FLOAT_EQ(Bar(), 0);
    EXPECT_FLOAT_EQ(Logo().AnchoredPosition().y, 600);
    EXPECT_FLOAT_EQ(Logo().GetTransform().LocalScale().x, 0.8f);
    EXPECT_FLOAT_EQ(Logo().GetTransform().LocalScale().y, 1.2f);
}

TEST_F(LoadingTest, LogoDropsThenSquashesWhileStillFalling) {
    Screen().StartLoad(LoadingType::LevelSelect);
    // Half way through the 0.3 s drop, the logo is between 600 and 50 while its scale has already
    // left the start pose, so the two motions overlap.
    Run(0.15);
    EXPECT_GT(Logo().AnchoredPosition().y, 50) << "still dropping";
    EXPECT_NE(Logo().GetTransform().LocalScale().y, 1.2f) << "the squash has begun";
    Run(0.15);  // 0.3 s: the drop is over, the first squash just done
    EXPECT_FLOAT_EQ(Logo().AnchoredPosition().y, 50);
    EXPECT_NEAR(Logo().GetTransform().LocalScale().x, 1.1f, 0.02f);
    EXPECT_NEAR(Logo().GetTransform().LocalScale().y, 0.9f, 0.02f);
    Run(0.3);
    EXPECT_FLOAT_EQ(Logo().GetTransform().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(Logo().GetTransform().LocalScale().y, 1);
}

TEST_F(LoadingTest, InstantLoadStillShowsTheBarForTheMinimumTimeAfterTheIntro) {
    const double from = engine.Time().time;
    std::vector<std::pair<double, float>> changes;  // (time from the start, value)
    // Added before StartLoad so no change is missed. The bar already stands at 0, so setting it to
    // 0 again adds no entry and two changes are expected.
    Screen().loadingProgress->onValueChanged.Add([&](float v) { changes.emplace_back(engine.Time().time - from, v); });
    Screen().StartLoad(LoadingType::MainGame);
    auto samples = RunUntilSwitch(from, 5);
    ASSERT_EQ(samples.back().scene, "MainGame");
    const double switched = samples.back().t;
    EXPECT_GE(switched, UILoadingScreen::INTRO_TIME + 1.0);
    EXPECT_LE(switched, UILoadingScreen::INTRO_TIME + 1.0 + 3 * DT);
    // The bar: 0 through the intro, then the load's 0.9 for the minimum time, then 1 just
    // before the new scene takes over.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_FLOAT_EQ(changes[0].second, 0.9f);
    EXPECT_NEAR(changes[0].first, UILoadingScreen::INTRO_TIME, 2 * DT + 1e-6);
    EXPECT_FLOAT_EQ(changes[1].second, 1);
    // The minimum time runs from the bar's jump to 0.9, not from StartLoad, with one frame of
    // slack.
    EXPECT_GE(changes[1].first - changes[0].first, 1.0 - DT - 1e-6);
    EXPECT_LE(changes[1].first, switched);
}

TEST_F(LoadingTest, AuthoredMinimumTimeIsHonoured) {
    Screen().minLoadingTime = 2.5f;
    const double from = engine.Time().time;
    Screen().StartLoad(LoadingType::Home);
    auto samples = RunUntilSwitch(from, 6);
    ASSERT_EQ(samples.back().scene, "LevelSelect");
    // Home leads to the scene named LevelSelect, whereas the type called LevelSelect changes no
    // scene.
    EXPECT_NEAR(samples.back().t, UILoadingScreen::INTRO_TIME + 2.5, 3 * DT);
}

TEST_F(LoadingTest, SlowLoadKeepsTheScreenUpUntilItReachesNineTenths) {
    auto load = std::make_shared<engine::SceneLoad>();
    load->sceneName = "MainGame";
    load->progress = 0.3f;
    std::string asked;
    // Hands the screen a load whose progress the test sets itself, in place of a real one.
    Screen().loadSceneAsync = [&](const std::string& name) {
        asked = name;
        return load;
    };
    Screen().StartLoad(LoadingType::MainGame);
    // Well past the intro and the 1 s minimum, so the unfinished progress is all that can still
    // hold the screen.
    Run(3);
    EXPECT_EQ(asked, "MainGame");
    EXPECT_FALSE(load->allowSceneActivation) << "held while loading";
    EXPECT_FLOAT_EQ(Bar(), 0.3f);
    // 0.9 counts as loaded, because the scene's activation is held back until the screen allows
    // it. The bar then goes to 1.
    load->progress = 0.9f;
    Frame();
    Frame();
    EXPECT_TRUE(load->allowSceneActivation);
    EXPECT_FLOAT_EQ(Bar(), 1);
}

TEST_F(LoadingTest, ChapterMapModeFillsTheBarLinearlyThenOpensTheMap) {
    int opened = 0;
    Screen().openChapterMap = [&] { ++opened; };
    Screen().StartLoad(LoadingType::LevelSelect);
    Run(UILoadingScreen::INTRO_TIME + 0.5);
    // The fill takes 1 s, so 0.5 s after the intro the bar is at half, give or take two frames.
    EXPECT_NEAR(Bar(), 0.5f, 2 * DT);
    EXPECT_EQ(opened, 0);
    // Now 1.05 s past the intro, just beyond the end of the fill.
    Run(0.55);
    EXPECT_EQ(opened, 1);
    EXPECT_FLOAT_EQ(Bar(), 1) << "a last step past 1 is capped";
    EXPECT_FALSE(Screen().Object()->ActiveSelf());
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Hud");
}

TEST_F(LoadingTest, UnknownTypeKeepsTheStartPoseAndStartsNothing) {
    Screen().StartLoad(static_cast<LoadingType>(7));
    // Long enough for the other types to have finished with their default times, so an unchanged
    // screen means nothing was started.
    Run(3);
    EXPECT_TRUE(Screen().Object()->ActiveSelf());
    EXPECT_FLOAT_EQ(Bar(), 0);
    EXPECT_FLOAT_EQ(Logo().AnchoredPosition().y, 600);
    EXPECT_FLOAT_EQ(Logo().GetTransform().LocalScale().y, 1.2f);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Hud");
}

}  // namespace
}  // namespace game::testing
