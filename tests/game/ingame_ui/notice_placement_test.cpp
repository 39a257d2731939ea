// A notice over an end-of-level popup (the coin reward's "You've received 50 coins") sits
// clear of the popup's round buttons instead of touching their lips.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_style.h"
#include "game/ingame_ui/notice_display.h"
#include "tests/game/ingame_ui/hud_world.h"

namespace game::testing {
namespace {

class NoticePlacement : public HudWorld {
protected:
    engine::Rect ScreenRectOf(const std::string& name) {
        std::vector<engine::Component*> all;
        engine.CollectComponents(all);
        for (engine::Component* c : all)
            if (auto* rt = dynamic_cast<engine::RectTransform*>(c); rt && c->Object()->Name() == name) return rt->ScreenRect();
        ADD_FAILURE() << "no " << name;
        return {};
    }
};

TEST_F(NoticePlacement, ClearsTheRoundButtonsOfTheWinAndLosePopups) {
    Open();
    for (bool win : {false, true}) {
        SCOPED_TRACE(win ? "win" : "lose");
        Hud().OpenPopupWinLose(win, 3);
        NoticeDisplay::Show(engine, "You've received 50 coins", 2);
        Run(1.0);  // the panel has grown in and the notice faded in
        const engine::Rect notice = ScreenRectOf("NoticePanel");
        const std::string prefix = win ? "BtnWin" : "BtnLose";
        for (const char* button : {"LevelSelect", "Restart"}) {
            const engine::Rect b = ScreenRectOf(prefix + button);
            const float lipBottom = b.y + b.height + engine::ui_style::BUTTON_LIP;  // screen y grows down
            EXPECT_GE(notice.y - lipBottom, 12.0f) << button;
        }
        Run(2.5);  // the notice is gone before the next one
    }
}

}  // namespace
}  // namespace game::testing
