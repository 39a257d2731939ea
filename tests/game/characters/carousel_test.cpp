/*
 * Drives the character row on the bare stage, either with fed mouse input or by writing its
 * position and scroll velocity, then steps frames and reads back the row's x, the entries' states
 * and the trace. Entries are 4 units apart, so entry k is centred when the row is at -4k, and the
 * ten entries span 0 to -36. Drag distances turn into row units through the stage's 1080 pixel
 * width. Each test starts from a row that has already been built by one frame.
 */
#include <cmath>

#include "characters_fixture.h"

namespace game::testing {
namespace {

using State = ItemScrollingElement::State;

class Carousel : public CharacterStage {
protected:
    void SetUp() override {
        BuildScreen();
        Frame();  // the panel starts and builds the row
    }

    /// Presses the mouse at x, drags by dx over `steps` frames and keeps holding.
    void DragHeld(float x, float dx, int steps) {
        // The press gets a frame of its own, so the first move is measured from x. With x 700, dx
        // -100 and 5 steps the mouse passes 680, 660, 640, 620 and 600; steps must be at least 1
        // for it to move.
        engine.GetInput().FeedMouseButton(0, true, {x, 300});
        Frame();
        for (int i = 1; i <= steps; ++i) {
            engine.GetInput().FeedMouseMove({x + dx * static_cast<float>(i) / static_cast<float>(steps), 300});
            Frame();
        }
    }
    void Release(float x) {
        engine.GetInput().FeedMouseButton(0, false, {x, 300});
        Frame();
    }
};

TEST_F(Carousel, EntriesSitFourApartAndSetActiveItemShowsOneBigAtOnce) {
    ASSERT_EQ(carousel->ListItems().size(), 10u);
    carousel->SetActiveItem(3);
    for (int k = 0; k < 10; ++k) {
        // The active entry stands at the large place, not in its slot at 12, so it is checked
        // apart from the others.
        if (k == 3) continue;
        EXPECT_FLOAT_EQ(Entry(k).GetTransform().LocalPosition().x, 4.0f * k) << k;
        EXPECT_EQ(Entry(k).currentState, State::Small) << k;
    }
    EXPECT_FLOAT_EQ(RowX(), -12);
    EXPECT_EQ(Entry(3).currentState, State::Big);
    // World coordinates: the large place is at (0, 5) even though the row itself has moved to -12.
    EXPECT_NEAR(Entry(3).GetTransform().Position().y, 5, 1e-5);
    EXPECT_NEAR(Entry(3).GetTransform().Position().x, 0, 1e-5);
    EXPECT_FLOAT_EQ(Entry(3).GetTransform().LocalScale().x, 2);
    EXPECT_EQ(carousel->SelectedItem()->id, 3);
    EXPECT_EQ(Events("character_panel").back()["character"], 3);
}

TEST_F(Carousel, UnknownIdChangesNothing) {
    carousel->SetActiveItem(2);
    // Ids run from 0 to 9, so 12 matches no entry and the selection, the row and the big entry
    // must all stay.
    carousel->SetActiveItem(12);
    EXPECT_EQ(carousel->SelectedItem()->id, 2);
    EXPECT_FLOAT_EQ(RowX(), -8);
    EXPECT_EQ(Entry(2).currentState, State::Big);
}

TEST_F(Carousel, LockedEntriesWearTheLockedLookAndTheirOwnSkin) {
    // The flag goes straight into the store, so the entry shows it once its look is read again.
    // Entry 1 has no flag and keeps the locked data, while entry 0 is normal without one.
    store->SetInt(GameDataManager::CharacterUnlockedKey(4), 1);
    carousel->SetActiveItem(4);  // re-reads the look of the refreshed entry
    EXPECT_EQ(Entry(0).skeleton->SkinName(), "char1");
    EXPECT_EQ(Entry(9).skeleton->SkinName(), "char10");
    EXPECT_EQ(Entry(1).skeleton->Data(), Entry(1).lockedMat);
    EXPECT_EQ(Entry(0).skeleton->Data(), Entry(0).normalMat);
    EXPECT_EQ(Entry(4).skeleton->Data(), Entry(4).normalMat);
}

TEST_F(Carousel, AHundredPixelDragOnA1080WideScreenMovesAboutOneEntry) {
    DragHeld(700, -100, 5);
    // 100 pixels give 4.24 units, a little over the spacing of 4.
    EXPECT_NEAR(RowX(), -100 * 0.1 * 458 / 1080.0, 1e-3);
}

TEST_F(Carousel, DragsBeyondTheEndsMeetResistanceGrowingWithTheOvershoot) {
    // The factor is rubberSize / (rubberSize + overshoot): half at an overshoot of 30, though
    // the row itself is held within 4 of the first entry and 4 past the last.
    struct Case {
        float startX, dx, factor;
    };
    const float perPixel = 0.1f * 458 / 1080.0f;
    // The ends are 0 and -36, so a row at 3 overshoots by 3 (30/33) and one at -38 by 2 (30/32),
    // while -20 lies between them and moves freely. The overshoot is taken before the move: from
    // 3, 5 pixels add 0.212 * 30/33 = 0.193.
    for (Case c : {Case{3, 5, 30 / 33.0f}, Case{-38, -5, 30 / 32.0f}, Case{-20, 5, 1}}) {
        engine.GetInput().FeedMouseButton(0, true, {500, 300});
        Frame();
        // Placed after the press frame, so the held drag is the next thing to move the row.
        SetRowX(c.startX);
        engine.GetInput().FeedMouseMove({500 + c.dx, 300});
        Frame();
        EXPECT_NEAR(RowX(), c.startX + c.dx * perPixel * c.factor, 1e-4) << c.startX;
        Release(500 + c.dx);
        Frames(120);
    }
}

TEST_F(Carousel, ReleasedBeyondTheFirstEntryTheRowSpringsBackWithNoVelocity) {
    engine.GetInput().FeedMouseButton(0, true, {500, 300});
    Frame();
    engine.GetInput().FeedMouseMove({560, 300});
    Frame();
    // 60 pixels carry the row to about 2.5. Without a real overshoot the spring back would have
    // nothing to prove.
    ASSERT_GT(RowX(), 0);
    Release(560);
    Frames(120);
    EXPECT_NEAR(RowX(), 0, 1e-3);
    EXPECT_EQ(carousel->scrollVelocity, 0);
}

TEST_F(Carousel, TheRowStaysBetweenMinusFortyAndFour) {
    // 4000 pixels are worth about 170 units, far more than the 44 between the limits, so each drag
    // runs into one. Later rounds start from wherever the last release left the row.
    for (float flick : {-4000.0f, 4000.0f}) {
        for (int i = 0; i < 3; ++i) {
            engine.GetInput().FeedMouseButton(0, true, {540, 300});
            Frame();
            engine.GetInput().FeedMouseMove({540 + flick, 300});
            Frame();
            EXPECT_GE(RowX(), -40) << flick;
            EXPECT_LE(RowX(), 4) << flick;
            Release(540 + flick);
        }
    }
}

TEST_F(Carousel, SlowReleaseBetweenEntriesSnapsTowardTheNearest) {
    // -9.5 / -4 is 2.375, so entry 2 is the nearest and the push is to the right.
    SetRowX(-9.5f);
    carousel->scrollVelocity = 0;
    Frame();
    // Pushed 0.16 toward -8 (entry 2), then friction.
    EXPECT_NEAR(RowX(), -9.5f + 0.16f, 1e-4);
    Frames(240);
    EXPECT_LT(std::fabs(RowX() + 8), 0.448f + 0.1f);
    EXPECT_GT(RowX(), -8.6f);
}

TEST_F(Carousel, SnapActsForLeftwardVelocityButNotForFastRightward) {
    struct Case {
        float velocity;
        bool pushed;
    };
    for (Case c : {Case{1.0f, false}, Case{1.5f, false}, Case{0.5f, true}, Case{-2.0f, true}}) {
        SetRowX(-9.5f);
        carousel->scrollVelocity = c.velocity;
        Frame();
        // The velocity is added whole in one frame, and the push follows the position before that
        // move: at -2 the row would pass -11.5, nearer to entry 3, yet is still pushed toward
        // entry 2 and ends at -11.34.
        float expected = -9.5f + c.velocity + (c.pushed ? 0.16f : 0.0f);
        EXPECT_NEAR(RowX(), expected, 1e-4) << c.velocity;
        carousel->scrollVelocity = 0;
    }
}

TEST(NearestEven, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float value;
        int nearest;
    };
    // Plain rounding away from zero would give 3 for 2.5 and -3 for -2.5.
    for (Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.375f, -2}, Case{-2.5f, -2}, Case{0.49f, 0}, Case{-0.5f, 0}})
        EXPECT_EQ(ItemsScrollingScreen::NearestEven(c.value), c.nearest) << c.value;
}

TEST_F(Carousel, ExactlyBetweenTwoAndThreeCentresTwo) {
    // -10 / -4 is exactly 2.5, and the tie goes to the even entry 2.
    SetRowX(-10);
    carousel->scrollVelocity = 0;
    carousel->alignToGridSpeed = 0;  // no snap: the row rests exactly on the midpoint
    Frame();
    EXPECT_FLOAT_EQ(RowX(), -10);
    EXPECT_EQ(carousel->prevSelectedItemIndex, 2);
    EXPECT_EQ(Entry(2).currentState, State::Growing);
}

TEST_F(Carousel, CrossingAMidpointSwapsTheGrowingAndShrinkingEntries) {
    carousel->SetActiveItem(1);
    EXPECT_EQ(Entry(1).currentState, State::Big);
    // Each of the six steps moves the row 0.75, so the third, at -6.25, crosses the midpoint at -6
    // and makes entry 2 the nearest.
    DragHeld(700, -4.5f / (0.1f * 458 / 1080.0f), 6);  // row from -4 to -8.5: entry 2 at the centre
    EXPECT_EQ(carousel->prevSelectedItemIndex, 2);
    EXPECT_EQ(Entry(1).currentState, State::Shrinking);
    EXPECT_EQ(Entry(2).currentState, State::Growing);
    EXPECT_EQ(carousel->SelectedItem()->id, 2);
    EXPECT_EQ(Events("character_panel").back()["character"], 2);
    // The growing figure heads for the large place, the shrinking one for its slot.
    Frames(30);
    EXPECT_NEAR(Entry(2).GetTransform().Position().y, 5, 1e-2);
    EXPECT_NEAR(Entry(1).GetTransform().LocalPosition().x, 4, 1e-2);
    // Its slot at 4 is measured inside the row, so the shrunk entry has to be a child of the
    // scroll root to travel with it.
    EXPECT_EQ(Entry(1).GetTransform().Parent(), &carousel->scrollRoot->GetTransform());
}

}  // namespace
}  // namespace game::testing
