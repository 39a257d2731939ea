// The level-node press checker: a node is chosen only when press and release land on nodes
// with the same level id, and its remembered id starts at 0 and survives a missed press.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/core/game_constants.h"
#include "game/level_select/button_click_checker.h"
#include "map_fixture.h"

namespace game::testing {
namespace {

class PressCheckerTest : public MapSceneTest {
protected:
    void SetUp() override {
        Save(GameConstants::DATA_MAX_LEVEL_UNLOCKED, 7);
        Open();
        checker = engine.Scenes().ActiveScene()->CreateObject("Checker")->AddComponent<ButtonClickChecker>();
        checker->checkCamera = engine::Camera::Main();
        Run(1);
    }
    /// Moves the pointer (without pressing: the map's own input stays out of it) and presses or releases.
    void At(engine::Vec2 device, bool press) {
        engine.GetInput().FeedMouseMove(device);
        Run(1);
        if (press) checker->OnPointerDown({});
        else checker->OnPointerUp({});
    }
    engine::Vec2 Empty() { return {960, 1060}; }  // the ground under the path
    std::size_t Chosen() {
        RunSeconds(0.2f);
        return Events("level_node").size();
    }
    ButtonClickChecker* checker = nullptr;
};

TEST_F(PressCheckerTest, ChoosesOnlyWhenReleaseMatchesPress) {
    struct Case {
        const char* name;
        int press, release;  // -1: empty ground
        std::size_t chosen;
        int selectedAfter;
    };
    const Case cases[] = {
        {"same node", 3, 3, 1, 3},
        {"another node", 3, 5, 0, 3},
        {"released on the ground", 3, -1, 0, 3},
        {"pressed on the ground, released on node 0", -1, 0, 1, 0},  // the id starts at 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        checker->selectedID = 0;
        const std::size_t before = Chosen();
        At(c.press < 0 ? Empty() : DeviceOf(Node(c.press)), true);
        At(c.release < 0 ? Empty() : DeviceOf(Node(c.release)), false);
        EXPECT_EQ(Chosen() - before, c.chosen);
        EXPECT_EQ(checker->selectedID, c.selectedAfter);
        RunSeconds(0.5f);
    }
}

TEST_F(PressCheckerTest, StartsAtZeroAndALockedMatchIsLeftToTheNode) {
    EXPECT_EQ(checker->selectedID, 0);
    At(DeviceOf(Node(8)), true);  // #9: locked with 7 unlocked (#8 is the highest)
    At(DeviceOf(Node(8)), false);
    EXPECT_EQ(Chosen(), 0u);
    EXPECT_EQ(checker->selectedID, 8);
}

}  // namespace
}  // namespace game::testing
