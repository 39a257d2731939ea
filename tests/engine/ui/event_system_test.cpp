// Pointer events through the event system, driven the way the platform and the headless runner
// drive them: device pixels (y down) fed to the input, one engine frame at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_events.h"
#include "ui_test_support.h"

namespace engine::test {
namespace {

// Records the pointer events an element receives, in order.
struct Recorder : Component, IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    std::vector<std::string>* log = nullptr;
    std::string Tag() const { return Object()->Name(); }
    void OnPointerEnter(const PointerEventData&) override { log->push_back(Tag() + ":enter"); }
    void OnPointerExit(const PointerEventData&) override { log->push_back(Tag() + ":exit"); }
    void OnPointerDown(const PointerEventData&) override { log->push_back(Tag() + ":down"); }
    void OnPointerUp(const PointerEventData&) override { log->push_back(Tag() + ":up"); }
    void OnPointerClick(const PointerEventData&) override { log->push_back(Tag() + ":click"); }
};

struct EventWorld : UiWorld {
    Canvas* canvas = nullptr;
    std::vector<std::string> log;
    void SetUp() override {
        UiWorld::SetUp();
        Events();
        canvas = MakeCanvas();
    }
    // A recorded element with an image; the screen is 1920x1080, so canvas units are pixels.
    GameObject* Element(GameObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
        RectTransform* rt = Place(parent, name, AnchorPreset::BottomLeft, {centre.x, 1080 - centre.y}, size);
        rt->SetPivot({0.5f, 0.5f});
        rt->Object()->AddComponent<Image>();
        rt->Object()->AddComponent<Recorder>()->log = &log;
        return rt->Object();
    }
};

TEST_F(EventWorld, AClickIsADownAndAnUpOnTheSameElement) {
    int clicks = 0;
    MakeButton(*canvas->Object(), "Play", AnchorPreset::Center, {0, 0}, {300, 120}, &clicks);
    FingerDown({960, 540});
    Frame();
    EXPECT_EQ(clicks, 0);  // nothing until the finger lifts
    FingerUp({980, 550});  // moved a little, still on the button
    Frame();
    EXPECT_EQ(clicks, 1);
    Frame();
    EXPECT_EQ(clicks, 1);  // one release, one click
}

TEST_F(EventWorld, DownOnOneElementAndUpOnAnotherClicksNothing) {
    Element(*canvas->Object(), "A", {400, 500}, {200, 200});
    Element(*canvas->Object(), "B", {1400, 500}, {200, 200});
    FingerDown({400, 500});
    Frame();
    FingerMove({1400, 500});
    Frame();
    FingerUp({1400, 500});
    Frame();
    // The press belongs to A (it gets its up wherever the finger lifts); B only sees the finger pass.
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:exit", "B:enter", "A:up", "B:exit"}));
}

TEST_F(EventWorld, MouseHoverEntersAndExitsAsItMoves) {
    GameObject* a = Element(*canvas->Object(), "A", {400, 500}, {200, 200});
    RectTransform* inner = Place(*a, "Inner", AnchorPreset::Center, {0, 0}, {50, 50});
    inner->Object()->AddComponent<Image>();
    inner->Object()->AddComponent<Recorder>()->log = &log;
    MouseMove({450, 450});
    Frame();
    MouseMove({400, 500});  // onto the child: the parent stays entered
    Frame();
    MouseMove({1000, 900});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "Inner:enter", "Inner:exit", "A:exit"}));
}

TEST_F(EventWorld, ALiftedFingerLeavesNoHoverBehind) {
    Element(*canvas->Object(), "A", {400, 500}, {200, 200});
    Tap({400, 500});
    Frame();
    Frame();
    // The mouse position follows the finger, but an unmoved mouse does not count as hovering.
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
    EXPECT_EQ(Events()->HoveredObject(EventSystem::MOUSE_POINTER_ID), nullptr);
}

TEST_F(EventWorld, AFingerClicksOnceThoughItAlsoDrivesTheMouseButton) {
    int clicks = 0;
    MakeButton(*canvas->Object(), "Play", AnchorPreset::Center, {0, 0}, {300, 120}, &clicks);
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
    MouseButton(true, {960, 540});  // a real mouse click, later, is its own click
    Frame();
    MouseButton(false, {960, 540});
    Frame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventWorld, AFingerOverAButtonIsOverTheInterface) {
    int clicks = 0;
    MakeButton(*canvas->Object(), "Pause", AnchorPreset::TopRight, {-40, -40}, {120, 120}, &clicks);
    Input& in = engine.GetInput();
    FingerDown({1820, 100});  // on the pause button
    EXPECT_TRUE(in.PressBeganOverUI());  // known as the press is fed, before any frame runs
    EXPECT_TRUE(in.IsPointerOverUI(0));
    Frame();
    FingerUp({1820, 100});
    Frame();
    FingerDown({900, 600});  // on the course
    EXPECT_FALSE(in.PressBeganOverUI());
    EXPECT_FALSE(in.IsPointerOverUI(0));
    Frame();
    FingerUp({900, 600});
    Frame();
    MouseMove({1820, 100});
    EXPECT_TRUE(in.IsPointerOverUI());  // the mouse too
}

TEST_F(EventWorld, AGroupThatDoesNotBlockRaycastsLetsThePressThrough) {
    int behind = 0, onPanel = 0;
    MakeButton(*canvas->Object(), "Behind", AnchorPreset::Center, {0, 0}, {300, 120}, &behind);
    RectTransform* overlay = Place(*canvas->Object(), "Overlay", AnchorPreset::Stretch, {0, 0}, {0, 0});
    overlay->Object()->AddComponent<Image>();
    MakeButton(*overlay->Object(), "OnOverlay", AnchorPreset::Center, {0, 0}, {300, 120}, &onPanel);
    Tap({960, 540});
    EXPECT_EQ(onPanel, 1);
    EXPECT_EQ(behind, 0);

    auto* group = overlay->Object()->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    Tap({960, 540});
    EXPECT_EQ(onPanel, 1);  // the whole subtree lets presses through ...
    EXPECT_EQ(behind, 1);   // ... to what lies behind it
    FingerDown({100, 100});  // and where nothing lies behind, the press reaches the course
    EXPECT_FALSE(engine.GetInput().PressBeganOverUI());
}

TEST_F(EventWorld, AlphaZeroStillTakesPresses) {
    RectTransform* zone = Place(*canvas->Object(), "CancelZone", AnchorPreset::TopLeft, {0, 0}, {300, 300});
    zone->Object()->AddComponent<Image>();
    zone->Object()->AddComponent<CanvasGroup>()->SetAlpha(0);
    auto* events = zone->Object()->AddComponent<PointerEvents>();
    int entered = 0;
    events->onEnter.Add([&](const PointerEventData&) { ++entered; });
    FingerDown({500, 500});
    Frame();
    FingerMove({100, 100});  // dragging into the invisible zone
    Frame();
    EXPECT_EQ(entered, 1);
}

TEST_F(EventWorld, TheTopmostElementWins) {
    int lower = 0, upper = 0;
    MakeButton(*canvas->Object(), "Lower", AnchorPreset::Center, {0, 0}, {300, 120}, &lower);
    MakeButton(*canvas->Object(), "Upper", AnchorPreset::Center, {50, 0}, {300, 120}, &upper);
    Tap({960, 540});  // later sibling draws on top
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 0);
    Tap({830, 540});  // only the lower one is there
    EXPECT_EQ(lower, 1);

    // A canvas earlier in the hierarchy but with a higher sortingOrder is on top.
    Canvas* popups = MakeCanvas("Popups", 10);
    canvas->Object()->SetAsLastSibling();
    int top = 0;
    MakeButton(*popups->Object(), "Top", AnchorPreset::Center, {0, 0}, {100, 100}, &top);
    Tap({960, 540});
    EXPECT_EQ(top, 1);
    EXPECT_EQ(upper, 1);
    popups->SetSortingOrder(-1);
    Tap({960, 540});
    EXPECT_EQ(top, 1);
    EXPECT_EQ(upper, 2);
    popups->SetSortingOrder(0);  // same order: the later canvas in the hierarchy is on top
    Tap({960, 540});
    EXPECT_EQ(upper, 3);
}

TEST_F(EventWorld, HiddenAndDisabledThingsAreNotHit) {
    int clicks = 0;
    Button* b = MakeButton(*canvas->Object(), "Play", AnchorPreset::Center, {0, 0}, {300, 120}, &clicks);
    b->Object()->SetActive(false);
    FingerDown({960, 540});
    EXPECT_FALSE(engine.GetInput().PressBeganOverUI());
    Frame();
    FingerUp({960, 540});
    Frame();
    b->Object()->SetActive(true);
    b->SetInteractable(false);
    FingerDown({960, 540});
    EXPECT_TRUE(engine.GetInput().PressBeganOverUI());  // a disabled button still covers the course ...
    Frame();
    FingerUp({960, 540});
    Frame();  // ... but does not click
    b->SetInteractable(true);
    canvas->Object()->AddComponent<CanvasGroup>()->SetInteractable(false);
    Tap({960, 540});
    EXPECT_EQ(clicks, 0);
    b->Object()->GetComponent<Image>()->SetRaycastTarget(false);
    FingerDown({960, 540});
    EXPECT_FALSE(engine.GetInput().PressBeganOverUI());
}

TEST_F(EventWorld, AClickThatHidesItsButtonAndShowsAnotherIsSafe) {
    int second = 0;
    Button* first = MakeButton(*canvas->Object(), "First", AnchorPreset::Center, {0, 0}, {300, 120}, nullptr);
    Button* next = MakeButton(*canvas->Object(), "Next", AnchorPreset::Center, {0, 0}, {300, 120}, &second);
    next->Object()->SetActive(false);
    first->onClick.Add([&] {
        engine.Destroy(first->Object());
        next->Object()->SetActive(true);
    });
    Tap({960, 540});
    EXPECT_EQ(second, 0);  // the same release does not also click what appeared under it
    Tap({960, 540});
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace engine::test
