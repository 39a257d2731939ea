/*
 * Exercises a row of golfers that the arrow keys slide past a centre spot. Build fills the
 * controller's list and runs the first frame, in which the controller reads "SelectedIndex" and
 * places the row, so a stored choice has to be written before Build. Press starts a step that runs
 * over many frames with lockMovement set, and a test has to run those frames before it checks
 * where the golfers landed.
 */
#include "characters_fixture.h"
#include "game/characters/character_selection_controller.h"

namespace game::testing {
namespace {

class Showcase : public CharacterStage {
protected:
    void Build(int count) {
        engine::GameObject* row = scene->CreateObject("Showcase");
        showcase = row->AddComponent<CharacterSelectionController>();
        for (int i = 0; i < count; ++i)
            showcase->m_Characters.push_back(scene->CreateObject("Golfer" + std::to_string(i), row));
        Frame();  // starts
    }
    engine::Vec3 At(int i) const { return showcase->m_Characters[static_cast<std::size_t>(i)]->GetTransform().Position(); }
    // The key is down for exactly one frame. Releasing it afterwards lets a later call count as a
    // new press.
    void Press(engine::Key key) {
        engine.GetInput().FeedKey(key, true);
        Frame();
        engine.GetInput().FeedKey(key, false);
    }

    CharacterSelectionController* showcase = nullptr;
};

TEST_F(Showcase, FiveGolfersStartOnTheFirstWithTheirLimits) {
    Build(5);
    EXPECT_FLOAT_EQ(At(0).x, 0);
    // The centred golfer stands at x 0 and is pulled forward to z -4; the others stay at z 0.
    EXPECT_FLOAT_EQ(At(0).z, -4);
    EXPECT_FLOAT_EQ(At(4).x, 16);
    // Golfers stand 4 apart, so the fifth is at 4 * 4 = 16, which is also the size of both limits.
    EXPECT_FLOAT_EQ(showcase->maxLeft, -16);
    EXPECT_FLOAT_EQ(showcase->maxRight, 16);
    Press(engine::Key::RightArrow);  // golfer 4 already stands at the right limit
    EXPECT_FALSE(showcase->lockMovement);
    EXPECT_FLOAT_EQ(At(0).x, 0);
}

TEST_F(Showcase, LeftArrowStepsTheRowInTwoSecondsAndIgnoresPressesMeanwhile) {
    Build(5);
    Press(engine::Key::LeftArrow);
    EXPECT_TRUE(showcase->lockMovement);
    EXPECT_EQ(showcase->GetSelectedObjectIndex(), 1);
    Frames(30);
    Press(engine::Key::LeftArrow);  // mid-step: ignored
    // About 132 frames, or 2.2 s, have run since the first press. A second step accepted at about
    // 0.5 s would still hold the lock here.
    Frames(100);
    EXPECT_FALSE(showcase->lockMovement);
    EXPECT_NEAR(At(1).x, 0, 1e-4);
    EXPECT_NEAR(At(1).z, -4, 1e-4);
    EXPECT_NEAR(At(0).z, 0, 1e-4);
    EXPECT_EQ(showcase->GetSelectedObjectIndex(), 1);
    // Only the centred golfer turns.
    float turn = showcase->m_Characters[1]->GetTransform().LocalEulerAngles().y;
    // 60 frames are one second, so the golfer turns at about 50 degrees a second.
    Frames(60);
    EXPECT_NEAR(showcase->m_Characters[1]->GetTransform().LocalEulerAngles().y - turn, 50, 1.0);
}

TEST_F(Showcase, AtTheLastGolferTheLeftArrowDoesNothing) {
    store->SetInt("SelectedIndex", 4);
    Build(5);
    EXPECT_FLOAT_EQ(At(4).x, 0);
    Press(engine::Key::LeftArrow);
    EXPECT_FALSE(showcase->lockMovement);
    EXPECT_EQ(showcase->GetSelectedObjectIndex(), 4);
}

TEST_F(Showcase, StoredChoiceStartsCentredAndOneOutsideTheRowIsClamped) {
    struct Case {
        int stored;
        int centred;
    };
    // With five golfers the valid indices are 0 to 4: 2 is kept, 9 becomes 4 and -3 becomes 0.
    for (Case c : {Case{2, 2}, Case{9, 4}, Case{-3, 0}}) {
        store->SetInt("SelectedIndex", c.stored);
        Build(5);
        EXPECT_EQ(showcase->GetSelectedObjectIndex(), c.centred) << c.stored;
        EXPECT_FLOAT_EQ(At(c.centred).x, 0) << c.stored;
        EXPECT_FLOAT_EQ(At(c.centred).z, -4) << c.stored;
        // Each pass adds another row to the same scene, so the finished one is switched off before
        // the next is built.
        showcase->Object()->SetActive(false);
    }
}

TEST_F(Showcase, SaveSelectionStoresTheCentredIndex) {
    Build(5);
    Press(engine::Key::LeftArrow);
    // 130 frames outlast the two-second step, so the row has settled on golfer 1 before the save.
    Frames(130);
    showcase->SaveSelection();
    EXPECT_EQ(store->GetInt("SelectedIndex", -1), 1);
}

}  // namespace
}  // namespace game::testing
