// Keys and the mouse as a frame sees them: pressed, held and released, and key names as
// scripts write them.
#include <gtest/gtest.h>

#include "engine/core/input.h"

using namespace engine;

namespace {

TEST(InputKeysTest, APressIsDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
    Input in;
    in.FeedKey(Key::Space, true);
    EXPECT_TRUE(in.GetKeyDown(Key::Space));
    EXPECT_TRUE(in.GetKey(Key::Space));
    EXPECT_FALSE(in.GetKeyUp(Key::Space));
    EXPECT_FALSE(in.GetKey(Key::Escape));

    // A new frame clears the pressed and released marks but keeps the held state, so the repeated
    // press that follows finds the key already down.
    in.BeginFrame();
    in.FeedKey(Key::Space, true);  // the device's key repeat is no new press
    EXPECT_FALSE(in.GetKeyDown(Key::Space));
    EXPECT_TRUE(in.GetKey(Key::Space));

    in.BeginFrame();
    in.FeedKey(Key::Space, false);
    EXPECT_TRUE(in.GetKeyUp(Key::Space));
    EXPECT_FALSE(in.GetKey(Key::Space));
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyUp(Key::Space));

    // A tap shorter than a frame is still seen as both a press and a release.
    in.FeedKey(Key::Escape, true);
    in.FeedKey(Key::Escape, false);
    // Press and release are recorded separately, so the later release does not erase the press;
    // only the held state ends up false.
    EXPECT_TRUE(in.GetKeyDown(Key::Escape));
    EXPECT_TRUE(in.GetKeyUp(Key::Escape));
    EXPECT_FALSE(in.GetKey(Key::Escape));
}

TEST(InputKeysTest, EveryKeyNameReadsBackAndOthersAreUnknown) {
    // Walks the enum by number, so its values must run without gaps up to Count. Two keys sharing
    // a name would fail, since a name reads back as one key.
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        const Key k = static_cast<Key>(i);
        EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
    }
    EXPECT_EQ(KeyFromName("Space"), Key::Space);
    EXPECT_EQ(KeyFromName("space"), Key::Unknown) << "names are exact";
    EXPECT_EQ(KeyFromName(""), Key::Unknown);
    EXPECT_EQ(KeyFromName("Unknown"), Key::Unknown);
}

TEST(InputMouseTest, ButtonsFollowPressHoldReleaseAndOutOfRangeButtonsReadUp) {
    Input in;
    in.SetScreenSize(800, 600);
    in.FeedMouseButton(0, true, {10, 20});
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    // Positions are fed with y growing downward and read with y growing upward: 600 - 20 = 580.
    EXPECT_EQ(in.MousePosition(), (Vec2{10, 580}));
    in.BeginFrame();
    in.FeedMouseMove({30, 40});
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.MousePosition(), (Vec2{30, 560}));
    in.FeedMouseButton(0, false, {30, 40});
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));
    // Button numbers outside the range read as up, so callers need not check them first.
    EXPECT_FALSE(in.GetMouseButton(-1));
    EXPECT_FALSE(in.GetMouseButtonDown(7));
    EXPECT_EQ(in.TouchCount(), 0) << "the mouse makes no touches";
}

TEST(InputTouchTest, AFingerThatLiftsInTheFrameItWentDownStillReadsAsBegun) {
    Input in;
    in.SetScreenSize(800, 600);
    in.FeedTouch(0, TouchPhase::Began, {10, 20});
    in.FeedTouch(0, TouchPhase::Ended, {12, 20});
    // Both events carry finger 0 and update one touch. Its phase shows the latest event, so the
    // separate began flag is what still tells of the start.
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(in.GetTouch(0).began);
    // Touches also drive mouse button 0, though the mouse creates no touches.
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    // A lifted finger stays readable for the rest of its frame and is removed when the next
    // begins.
    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 0);

    // A finger held over frames began only in its first.
    in.FeedTouch(0, TouchPhase::Began, {10, 20});
    EXPECT_TRUE(in.GetTouch(0).began);
    // The finger is still down, so its touch survives the new frame and only began is cleared.
    in.BeginFrame();
    in.FeedTouch(0, TouchPhase::Moved, {40, 20});
    EXPECT_FALSE(in.GetTouch(0).began);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
}

}  // namespace
