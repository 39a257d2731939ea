// The mouse's hover is worked out again only when the pointer moves or the interface under it
// changes; these hold it to following every change on the very next frame, and to not hit
// testing at all while nothing changes.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_events.h"
#include "ui_test_support.h"

namespace engine::test {
namespace {

// An image that counts how often the event system asks whether a point hits it.
struct CountedImage : Image {
    int* hitTests = nullptr;
    bool HitTest(Vec2 local, Vec2 size) const override {
        if (hitTests) ++*hitTests;
        return Image::HitTest(local, size);
    }
};

struct HoverLog : Component, IPointerEnterHandler, IPointerExitHandler {
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(const PointerEventData&) override { log->push_back(Object()->Name() + ":enter"); }
    void OnPointerExit(const PointerEventData&) override { log->push_back(Object()->Name() + ":exit"); }
};

// A panel in the middle of the screen (no image of its own) holding element A, 200 x 100 around
// the screen's centre; the mouse rests inside A near its right-hand corner, at (1040, 580), where
// most changes to A, its panel or its canvas leave it outside. Behind them all, on a canvas of its
// own, a backdrop fills the screen, so whatever uncovers the mouse hands the hover to it.
struct HoverWorld : UiWorld {
    Canvas* canvas = nullptr;
    RectTransform* behind = nullptr;
    RectTransform* panel = nullptr;
    CanvasGroup* group = nullptr;
    RectTransform* a = nullptr;
    CountedImage* image = nullptr;
    std::vector<std::string> log;
    int hitTests = 0;
    static constexpr Vec2 MOUSE{1040, 580};

    void SetUp() override {
        UiWorld::SetUp();
        Events();
        behind = Element(*MakeCanvas("Backdrop", -1)->Object(), "Behind", {0, 0}, {0, 0});
        behind->SetAnchorPreset(AnchorPreset::Stretch);
        canvas = MakeCanvas();
        panel = Place(*canvas->Object(), "Panel", AnchorPreset::Center, {0, 0}, {400, 400});
        group = panel->Object()->AddComponent<CanvasGroup>();
        a = Element(*panel->Object(), "A", {0, 0}, {200, 100});
        image = a->Object()->GetComponent<CountedImage>();
        MouseMove(MOUSE);
        Frame();
    }

    RectTransform* Element(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
        RectTransform* rt = Place(parent, name, AnchorPreset::Center, position, size);
        rt->Object()->AddComponent<CountedImage>()->hitTests = &hitTests;
        rt->Object()->AddComponent<HoverLog>()->log = &log;
        return rt;
    }

    GameObject* Hovered() { return Events()->HoveredObject(EventSystem::MOUSE_POINTER_ID); }
};

struct Change {
    const char* name;
    std::function<void(HoverWorld&)> apply;
};

// Each takes A away from under the still mouse.
const std::vector<Change>& ChangesThatUncover() {
    static const std::vector<Change> changes = {
        {"SizeDelta", [](HoverWorld& w) { w.a->SetSizeDelta({100, 100}); }},
        {"Pivot", [](HoverWorld& w) { w.a->SetPivot({1, 0.5f}); }},
        {"Anchors", [](HoverWorld& w) { w.a->SetAnchors({0, 0}, {0, 0}); }},
        {"AnchorPreset", [](HoverWorld& w) { w.a->SetAnchorPreset(AnchorPreset::TopLeft); }},
        {"AnchoredPosition", [](HoverWorld& w) { w.a->SetAnchoredPosition({-300, 0}); }},
        {"Scale", [](HoverWorld& w) { w.a->GetTransform().SetLocalScale({0.5f, 0.5f, 1}); }},
        {"Rotation", [](HoverWorld& w) { w.a->GetTransform().SetLocalEulerAngles({0, 0, 90}); }},
        {"WorldPosition", [](HoverWorld& w) { w.a->GetTransform().SetPosition({500, 500, 0}); }},
        {"ParentMoves", [](HoverWorld& w) { w.panel->SetAnchoredPosition({0, 300}); }},
        {"ParentShrinks", [](HoverWorld& w) { w.panel->GetTransform().SetLocalScale({0.25f, 0.25f, 1}); }},
        {"Deactivated", [](HoverWorld& w) { w.a->Object()->SetActive(false); }},
        {"ParentDeactivated", [](HoverWorld& w) { w.panel->Object()->SetActive(false); }},
        {"CanvasDeactivated", [](HoverWorld& w) { w.canvas->Object()->SetActive(false); }},
        {"CanvasDisabled", [](HoverWorld& w) { w.canvas->SetEnabled(false); }},
        {"ImageDisabled", [](HoverWorld& w) { w.image->SetEnabled(false); }},
        {"RaycastTargetOff", [](HoverWorld& w) { w.image->SetRaycastTarget(false); }},
        {"GroupLetsThrough", [](HoverWorld& w) { w.group->SetBlocksRaycasts(false); }},
        {"ImageBecomesACircle", [](HoverWorld& w) { w.image->SetShape(ImageShape::Circle); }},
        {"ScreenNarrowed", [](HoverWorld& w) { w.SetScreen(1440, 1080); }},  // the mouse keeps its pixel
        {"Destroyed", [](HoverWorld& w) { w.engine.DestroyImmediate(w.a->Object()); }},
        {"Reparented", [](HoverWorld& w) { w.a->Object()->SetParent(w.canvas->Object(), false); w.a->SetAnchoredPosition({-500, 0}); }},
    };
    return changes;
}

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

struct Uncover : HoverWorld, ::testing::WithParamInterface<Change> {};

TEST_P(Uncover, TheHoverMovesOnOnTheVeryNextFrame) {
    ASSERT_EQ(Hovered(), a->Object());
    ASSERT_EQ(log, (std::vector<std::string>{"A:enter"}));
    GetParam().apply(*this);
    Frame();
    EXPECT_EQ(Hovered(), behind->Object());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Behind:enter");
}

INSTANTIATE_TEST_SUITE_P(Changes, Uncover, ::testing::ValuesIn(ChangesThatUncover()),
                         [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST_F(HoverWorld, AnElementThatComesOverTheMouseIsEnteredOnTheNextFrame) {
    // Laid out first away from the mouse, hidden, then shown, then moved under it: each step is
    // one the hover must see, though nothing of B was laid out when the hover was first worked out.
    RectTransform* b = Element(*canvas->Object(), "B", {-600, 0}, {200, 200});
    b->Object()->SetActive(false);
    Frame();
    b->Object()->SetActive(true);
    Frame();
    EXPECT_EQ(Hovered(), a->Object());
    b->SetAnchoredPosition({80, 40});
    Frame();
    EXPECT_EQ(Hovered(), b->Object());
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:exit", "B:enter"}));

    // A canvas below it, brought on top by its order.
    Canvas* upper = MakeCanvas("Upper", -1);
    RectTransform* c = Element(*upper->Object(), "C", {80, -40}, {100, 100});
    Frame();
    EXPECT_EQ(Hovered(), b->Object());
    upper->SetSortingOrder(1);
    Frame();
    EXPECT_EQ(Hovered(), c->Object());
}

TEST_F(HoverWorld, AStillMouseOverAStillInterfaceIsNotHitTestedAgain) {
    hitTests = 0;
    for (int i = 0; i < 30; ++i) {
        // What a screen may set every frame without moving anything: the same places, and looks
        // that decide nothing a pointer can hit (a pulsing hint, press feedback).
        a->SetAnchoredPosition(a->AnchoredPosition());
        a->SetSizeDelta(a->SizeDelta());
        image->SetRaycastTarget(true);
        a->Object()->SetActive(true);
        group->SetAlpha(0.5f + 0.01f * static_cast<float>(i));
        a->SetFeedbackScale(1.0f - 0.005f * static_cast<float>(i));
        image->SetColor({1, 0, 0, 0.02f * static_cast<float>(i)});
        MouseMove(MOUSE);
        Frame();
    }
    EXPECT_EQ(hitTests, 0);
    MouseMove({1041, 580});
    Frame();
    EXPECT_GT(hitTests, 0);
    EXPECT_EQ(Hovered(), a->Object());
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter"}));
}

TEST_F(UiWorld, AMouseNeverReportedHoversNothing) {
    // The input starts with its mouse at (0, 0) from the bottom left: an element over that corner
    // must not count as hovered by a mouse that is not there, as in a headless run.
    Events();
    Canvas* canvas = MakeCanvas();
    RectTransform* corner = Place(*canvas->Object(), "Corner", AnchorPreset::BottomLeft, {0, 0}, {300, 300});
    int hitTests = 0;
    corner->Object()->AddComponent<CountedImage>()->hitTests = &hitTests;
    std::vector<std::string> log;
    corner->Object()->AddComponent<HoverLog>()->log = &log;
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(Events()->HoveredObject(EventSystem::MOUSE_POINTER_ID), nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(hitTests, 0);
    MouseMove({100, 1000});  // once it moves there, it is
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Corner:enter"}));
}

}  // namespace
}  // namespace engine::test
