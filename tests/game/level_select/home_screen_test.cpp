// The home screen's golfer showcase taken by touch, and the coin counter's plate around its
// number.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/characters/character_selection_controller.h"
#include "game/level_select/ui_level_select_manager.h"
#include "map_fixture.h"

namespace game::testing {
namespace {

class HomeScreenTest : public MapSceneTest {
protected:
    engine::Button& Arrow(const std::string& name) {
        engine::GameObject* o = FindByName(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<engine::Button>();
    }
    engine::GameObject* FindByName(const std::string& name) {
        std::vector<engine::Component*> all;
        engine.CollectComponents(all);
        for (engine::Component* c : all)
            if (c->Object() && c->Object()->Name() == name && dynamic_cast<engine::Button*>(c)) return c->Object();
        return nullptr;
    }
    void TapArrow(const std::string& name) { Tap(Arrow(name).Object()->GetComponent<engine::RectTransform>()->ScreenCenter()); }
};

TEST_F(HomeScreenTest, ArrowButtonsStepTheShowcaseAsTheArrowKeysDo) {
    Open(false);
    Run(2);
    CharacterSelectionController& showcase = Showcase();
    ASSERT_EQ(showcase.GetSelectedObjectIndex(), 0);
    for (const char* name : {"ShowcaseLeftButton", "ShowcaseRightButton"}) {
        const engine::Vec2 size = Arrow(name).Object()->GetComponent<engine::RectTransform>()->Size();
        EXPECT_GE(size.x, 96) << name;
        EXPECT_GE(size.y, 96) << name;
    }

    // At the first golfer the row cannot move right (the right key does nothing there either),
    // and the right arrow says so.
    EXPECT_FALSE(Arrow("ShowcaseRightButton").Interactable());
    TapArrow("ShowcaseRightButton");
    EXPECT_FALSE(showcase.lockMovement);
    EXPECT_EQ(showcase.GetSelectedObjectIndex(), 0);

    // The left arrow moves the row left and brings the next golfer forward, as the left key.
    const float startX = showcase.GetTransform().Position().x;
    TapArrow("ShowcaseLeftButton");
    EXPECT_TRUE(showcase.lockMovement);
    EXPECT_EQ(showcase.GetSelectedObjectIndex(), 1);
    TapArrow("ShowcaseLeftButton");  // mid-step: ignored
    RunSeconds(2.2f);
    EXPECT_FALSE(showcase.lockMovement);
    EXPECT_EQ(showcase.GetSelectedObjectIndex(), 1);
    EXPECT_NEAR(showcase.GetTransform().Position().x, startX - showcase.m_Spacing, 1e-3);

    // Now the right arrow is lit and takes the row back.
    EXPECT_TRUE(Arrow("ShowcaseRightButton").Interactable());
    TapArrow("ShowcaseRightButton");
    RunSeconds(2.2f);
    EXPECT_EQ(showcase.GetSelectedObjectIndex(), 0);
    EXPECT_NEAR(showcase.GetTransform().Position().x, startX, 1e-3);
}

// The plate holds icon and number with the same room on either side, whatever the number:
// after spending coins it shrinks with the number instead of keeping empty room on the left.
TEST_F(HomeScreenTest, CoinPlateFitsItsIconAndNumberForEveryCount) {
    Open();
    UILevelSelectManager& ui = *UILevelSelectManager::Instance();
    for (int coins : {0, 7, 120, 700, 1200, 99999}) {
        SCOPED_TRACE(coins);
        ui.UpdateCoinNumber(coins);
        Run(1);
        const engine::Rect plate = ui.coinBG->ScreenRect();
        const engine::Rect icon = ui.coinIcon->ScreenRect();
        const engine::Rect number = ui.coinNumTxt->GetRectTransform()->ScreenRect();
        const float leftRoom = icon.x - plate.x;
        const float rightRoom = (plate.x + plate.width) - (number.x + number.width);
        EXPECT_NEAR(leftRoom, rightRoom, 1.0f);
        EXPECT_GE(leftRoom, 20.0f);
        // About the plate's rounded end, not a stretch of empty plate.
        EXPECT_LE(leftRoom, plate.height);
    }
}

}  // namespace
}  // namespace game::testing
