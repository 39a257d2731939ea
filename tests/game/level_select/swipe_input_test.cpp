// The map's pointer input: how a drag becomes a swipe direction, how long it must be, and
// that presses which begin on the interface reach neither the map's nodes nor its pages.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/game_constants.h"
#include "game/level_select/swipe_manager.h"
#include "game/level_select/ui_level_select_manager.h"
#include "game/level_select/ui_popup_select_level.h"
#include "map_fixture.h"

namespace game::testing {
namespace {

// Feeds raw touches and mouse moves into the selection scene and checks what the swipe detection
// makes of them, through the traced "swipe" and "level_node" events and the chapter on show. SetUp
// unlocks all 160 levels before opening the scene, so a page that does not turn was held by the
// input rules and not by a locked chapter. The trace keeps growing during a test, so checks inside
// a loop compare counts before and after.
class SwipeInputTest : public MapSceneTest {
protected:
    void SetUp() override {
        Save(GameConstants::DATA_MAX_LEVEL_UNLOCKED, 160);
        Open();
    }
    std::vector<Json> Swipes() { return Events("swipe"); }
};

// With four directions a perfect diagonal goes to the vertical one: (1, 1) is Up and (1, -1) is
// Down. With eight, (1, 0.3), about 17 degrees off the axis, is still Right, while (1, 0.6), about
// 31 degrees, is UpRight.
TEST_F(SwipeInputTest, DirectionsFollowTheCardinalOrderAndThreshold) {
    struct Case {
        engine::Vec2 v;
        bool eight;
        Swipe want;
    };
    const Case cases[] = {
        {{1, 1}, false, Swipe::Up},        {{1, -1}, false, Swipe::Down},     {{1, 0.3f}, false, Swipe::Right},
        {{-1, 0.3f}, false, Swipe::Left},  {{-1, -1}, false, Swipe::Down},    {{0, 1}, false, Swipe::Up},
        {{1, 1}, true, Swipe::UpRight},    {{-1, 1}, true, Swipe::UpLeft},    {{1, -1}, true, Swipe::DownRight},
        {{-1, -1}, true, Swipe::DownLeft}, {{1, 0.3f}, true, Swipe::Right},   {{1, 0.6f}, true, Swipe::UpRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.v.x) + "," + std::to_string(c.v.y) + (c.eight ? " eight" : " four"));
        // GetSwipeDirByTouch is static but takes its mode from the live instance, so this has to
        // be set before the call.
        SwipeManager::Instance()->useEightDirections = c.eight;
        // The factor of 37 shows that only the direction counts here; the minimum length is
        // applied elsewhere.
        EXPECT_EQ(SwipeManager::GetSwipeDirByTouch(c.v * 37.0f), c.want);
    }
}

// The limit is a physical length, so the drag is scaled by the screen's pixels per centimetre. At
// 40 pixels per centimetre, for example, 19.6 pixels are dropped and 20 are accepted: the limit
// itself counts as a swipe.
TEST_F(SwipeInputTest, ASwipeShorterThanHalfACentimetreIsDropped) {
    const float pxPerCm = SwipeManager::dpcm;
    for (float cm : {0.49f, 0.5f}) {
        SCOPED_TRACE(cm);
        const std::size_t before = Swipes().size();
        Touch({300, 900}, {300 + cm * pxPerCm, 900});
        EXPECT_EQ(Swipes().size() - before, cm < 0.5f ? 0u : 1u);
    }
    EXPECT_EQ(Swipes().back()["direction"], "Right");
}

// Direction vectors have y up, as (0, 1) is Up in the table above, so the input must be flipped on
// its way there. Without the flip both drags would be reported the wrong way round.
TEST_F(SwipeInputTest, ADragUpTheScreenIsUpThoughDevicePixelsGrowDownwards) {
    Touch({960, 900}, {960, 300});
    ASSERT_FALSE(Swipes().empty());
    EXPECT_EQ(Swipes().back()["direction"], "Up");
    Touch({960, 300}, {960, 900});
    EXPECT_EQ(Swipes().back()["direction"], "Down");
}

TEST_F(SwipeInputTest, OneSwipeIsReportedOncePerPress) {
    engine::Input& in = engine.GetInput();
    in.FeedTouch(0, engine::TouchPhase::Began, {1400, 500});
    Run(1);
    in.FeedTouch(0, engine::TouchPhase::Moved, {600, 500});
    Run(1);
    in.FeedTouch(0, engine::TouchPhase::Ended, {600, 500});
    // Runs on for a few frames after the release, so that a second report from the same press
    // would show in the count.
    Run(5);
    EXPECT_EQ(Swipes().size(), 1u);
    EXPECT_EQ(Current().ChapterID(), 1);
}

TEST_F(SwipeInputTest, TheVelocityIsTheDragTimesItsDuration) {
    std::vector<engine::Vec2> velocities;
    auto id = SwipeManager::AddOnSwipeDetected([&](Swipe, engine::Vec2 v) { velocities.push_back(v); });
    Touch({1400, 500}, {600, 500});  // pressed 4 frames before the release
    // The listener writes to a local vector and is registered statically, so it must be removed
    // before the vector goes out of scope.
    SwipeManager::RemoveOnSwipeDetected(id);
    ASSERT_EQ(velocities.size(), 1u);
    // The drag is multiplied by the time, not divided by it: -800 * 4 / 60 is about -53.3. The
    // tolerance allows one frame more or less, about 13.3.
    EXPECT_NEAR(velocities[0].x, -800.0f * 4 * DT, 800.0f * DT);
    EXPECT_FLOAT_EQ(velocities[0].y, 0);
}

TEST_F(SwipeInputTest, ASecondFingerIsIgnored) {
    engine::Input& in = engine.GetInput();
    in.FeedTouch(0, engine::TouchPhase::Began, {960, 1000});  // first finger rests on the ground
    Run(1);
    in.FeedTouch(1, engine::TouchPhase::Began, {1400, 500});
    Run(1);
    // The second finger covers 800 pixels, which turns the page when the first finger does it. The
    // resting finger is fed again on each frame to stay down.
    for (float x : {1100.0f, 800.0f, 600.0f}) {
        in.FeedTouch(1, engine::TouchPhase::Moved, {x, 500});
        in.FeedTouch(0, engine::TouchPhase::Stationary, {960, 1000});
        Run(1);
    }
    in.FeedTouch(1, engine::TouchPhase::Ended, {600, 500});
    in.FeedTouch(0, engine::TouchPhase::Stationary, {960, 1000});
    Run(1);
    in.FeedTouch(0, engine::TouchPhase::Ended, {960, 1000});
    RunSeconds(0.4f);
    EXPECT_TRUE(Swipes().empty());
    EXPECT_EQ(Current().ChapterID(), 0);
}

// The drag starts on the button and is released far from it, so neither a button click nor a swipe
// may turn the page. Mouse and touch are both tried because they enter by different input calls.
TEST_F(SwipeInputTest, APressThatBeginsOnTheInterfaceNeitherSwipesNorTaps) {
    for (bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "mouse" : "touch");
        const std::size_t before = Swipes().size();
        Touch(DeviceOf("NextChapterButton"), {300, 540}, mouse);  // a drag off the button
        RunSeconds(0.3f);
        EXPECT_EQ(Swipes().size(), before);
        EXPECT_EQ(Current().ChapterID(), 0);
    }
}

TEST_F(SwipeInputTest, AClickOnThePopupsPlayButtonDoesNotTapTheNodeBehindIt) {
    auto& popup = *UILevelSelectManager::Instance()->popupSelectLevel.Get();
    Tap(DeviceOf(Node(5)), true);
    RunSeconds(0.6f);
    ASSERT_TRUE(popup.Object()->ActiveSelf());
    // Put another node right under the play button: a click that leaked through would choose it.
    const engine::Vec2 play = DeviceOf("LevelPopupPlay");
    // DeviceOf gives y down and ScreenToWorldPoint takes y up, so y is mirrored: 800 on a screen
    // 1080 high becomes 280.
    const engine::Vec2 yUp{play.x, static_cast<float>(engine.GetInput().ScreenHeight()) - play.y};
    Node(2).GetTransform().SetPosition(engine::Camera::Main()->ScreenToWorldPoint(yUp));
    Run(2);
    Tap(play, true);
    RunSeconds(0.3f);
    // The single event is the first tap on node 5. A click that reached the moved node 2 would add
    // another and replace the chosen level checked below.
    EXPECT_EQ(Events("level_node").size(), 1u);
    ASSERT_EQ(Events("loading").size(), 1u);
    EXPECT_EQ(Events("loading")[0]["type"], "MainGame");
    EXPECT_EQ(LevelsManager::Instance()->currentLevelItemInfo.levelID, 5);
    EXPECT_EQ(store->GetInt(std::string(GameConstants::DATA_SELECTED_LEVEL)), 5);
}

}  // namespace
}  // namespace game::testing
