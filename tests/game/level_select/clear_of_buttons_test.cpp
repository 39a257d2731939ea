// What the selection scene lays over its screens without being pressed itself (a notice, the
// panel saying the map could not be read) leaves every button in sight uncovered.
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_style.h"
#include "game/ingame_ui/notice_display.h"
#include "map_fixture.h"

namespace game::testing {
namespace {

// Works on screen rectangles after layout: Rect finds an object by name and path, and ExpectClear
// holds its rectangle against that of each active control.
class ClearOfButtons : public MapSceneTest {
protected:
    // "Owner/Child/...": the first object named Owner, then the path below it.
    engine::RectTransform* Rect(const std::string& path) {
        // Without a slash, find gives npos and substr then returns the whole path as the owner's
        // name.
        const std::size_t slash = path.find('/');
        const std::string owner = path.substr(0, slash);
        std::vector<engine::Component*> all;
        engine.CollectComponents(all);
        for (engine::Component* c : all) {
            // Looking only at RectTransform components visits interface objects and passes over
            // the rest. Several objects may share the owner's name, so the search goes on until
            // one of them also has the path below it.
            if (!dynamic_cast<engine::RectTransform*>(c) || c->Object()->Name() != owner) continue;
            engine::GameObject* o = slash == std::string::npos ? c->Object() : c->Object()->FindChild(path.substr(slash + 1));
            if (auto* r = o ? o->GetComponent<engine::RectTransform>() : nullptr) return r;
        }
        // Marks the test failed but does not stop it; callers have to check for null themselves.
        ADD_FAILURE() << "no " << path;
        return nullptr;
    }

    // Every control on screen, and what `panel` covers of it (a button's darker lip included).
    void ExpectClear(const std::string& panelName) {
        engine::RectTransform* panel = Rect(panelName);
        ASSERT_NE(panel, nullptr);
        // A hidden panel covers nothing, so checking one would prove nothing.
        ASSERT_TRUE(panel->Object()->ActiveInHierarchy()) << panelName;
        const engine::Rect p = panel->ScreenRect();
        std::vector<engine::Component*> all;
        engine.CollectComponents(all);
        int controls = 0;
        for (engine::Component* c : all) {
            auto* control = dynamic_cast<engine::Selectable*>(c);
            if (!control || !control->Object()->ActiveInHierarchy()) continue;
            auto* rect = control->Object()->GetComponent<engine::RectTransform>();
            if (!rect) continue;
            ++controls;
            const engine::Rect b = rect->ScreenRect();
            const float lip = engine::ui_style::BUTTON_LIP;
            // Two rectangles are apart when one ends before the other begins on either axis;
            // touching edges count as apart. The lip is added only at the y + height end: a button
            // at y 100 and 50 high reaches to 150 plus the lip.
            const bool apart = p.x >= b.x + b.width || b.x >= p.x + p.width || p.y >= b.y + b.height + lip ||
                               b.y >= p.y + p.height;
            EXPECT_TRUE(apart) << panelName << " covers " << control->Object()->Name() << ": panel (" << p.x << ", "
                               << p.y << ", " << p.width << " x " << p.height << "), control (" << b.x << ", " << b.y
                               << ", " << b.width << " x " << b.height << ")";
        }
        // Guards against an empty pass: with no controls found, the loop would have nothing to
        // fail on.
        EXPECT_GT(controls, 2) << "the screen's buttons were not found";
    }
};

TEST_F(ClearOfButtons, ANoticeLeavesTheButtonsOfTheHomeScreenAndTheMapUncovered) {
    const char* texts[] = {"You've received 50 coins", "Please wait 28 seconds for the next ad",
                           "The video could not be shown. Please try again in a little while"};
    for (bool map : {false, true}) {
        SCOPED_TRACE(map ? "chapter map" : "home screen");
        Open(map);
        RunSeconds(1.5f);  // the map's marker has settled
        for (const char* text : texts) {
            SCOPED_TRACE(text);
            // Shown for 1 s and measured at 0.5 s, while it is up. The further 0.7 s bring the
            // total to 1.2 s, so the next text starts without the old notice.
            NoticeDisplay::Show(engine, text, 1.0f);
            RunSeconds(0.5f);
            ExpectClear("NoticePanel");
            RunSeconds(0.7f);  // gone before the next one
        }
    }
}

TEST_F(ClearOfButtons, TheMapsDataErrorLeavesTheHomeScreensButtonsAndTitleUncovered) {
    // The process id keeps test runs at the same time out of each other's directory. It stays
    // empty, which is what makes the map unreadable.
    const auto assets = std::filesystem::temp_directory_path() / ("flickmoor-test-no-map-" + std::to_string(::getpid()));
    std::filesystem::create_directories(assets);
    // Has to be set before Open, which builds the scene from it.
    engine.GetService<SceneSetup>()->assetsDir = assets.string();
    Open(false);
    RunSeconds(0.5f);
    // Removed once the scene has had its chance to read it, and before the checks, so a failed
    // assertion leaves no directory behind.
    std::filesystem::remove_all(assets);
    ExpectClear("DataError/Panel");
    // The game's name stays readable.
    engine::RectTransform* panel = Rect("DataError/Panel");
    engine::RectTransform* title = Rect("HomeUI/Logo");
    ASSERT_TRUE(panel && title);
    const engine::Rect p = panel->ScreenRect(), t = title->ScreenRect();
    // The same test of separation as for the buttons, without the lip.
    EXPECT_TRUE(p.x >= t.x + t.width || t.x >= p.x + p.width || p.y >= t.y + t.height || t.y >= p.y + p.height);
}

}  // namespace
}  // namespace game::testing
