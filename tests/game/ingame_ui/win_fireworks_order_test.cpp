// The win popup's fireworks are drawn in front of its panel: the interface draws in hierarchy
// order, so each firework must come after the panel among the popup's children.
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/ingame_ui/ui_popup_win.h"
#include "tests/game/ingame_ui/hud_world.h"

namespace game::testing {
namespace {

class WinFireworksOrder : public HudWorld {};

// Index among the popup's children of the child that holds `object`, -1 when outside it.
int BranchIndex(const engine::GameObject& popup, const engine::GameObject* object) {
    for (; object && object->Parent() != &popup; object = object->Parent()) {}
    if (!object) return -1;
    const auto& children = popup.Children();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i].get() == object) return static_cast<int>(i);
    return -1;
}

TEST_F(WinFireworksOrder, EveryFireworkIsDrawnAfterThePanel) {
    Open();
    UIPopupWin& win = *Hud().uIPopupWin;
    ASSERT_NE(win.panel.Get(), nullptr);
    const engine::GameObject& popup = *win.Object();
    const int panel = BranchIndex(popup, win.panel->Object());
    ASSERT_GE(panel, 0);
    ASSERT_FALSE(win.fireworks.empty());
    for (std::size_t i = 0; i < win.fireworks.size(); ++i) {
        const int firework = BranchIndex(popup, win.fireworks[i].Get());
        ASSERT_GE(firework, 0) << "firework " << i;
        EXPECT_GT(firework, panel) << "firework " << i;
    }
}

}  // namespace
}  // namespace game::testing
