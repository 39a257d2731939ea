// The hook that lets a headless script click an interface object by name: it answers with the
// centre in device pixels (y down) only when a player could press that object there.
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "ui_test_support.h"

namespace engine::test {
namespace {

struct AutomationWorld : UiWorld {
    Canvas* canvas = nullptr;
    void SetUp() override {
        UiWorld::SetUp();
        Events();
        canvas = MakeCanvas();
        SetScreen(1280, 720);
        Frame();
    }
    std::optional<Vec2> Centre(const std::string& name) { return automation->uiTargetCenter(name); }
};

TEST_F(AutomationWorld, AnswersTheCentreInDevicePixelsOfAVisibleObject) {
    ASSERT_TRUE(static_cast<bool>(automation->uiTargetCenter));
    // 80 in and 30 down from the top-left, 200 x 100 canvas units: centre 180 in, 80 down.
    MakeButton(*canvas->Object(), "BtnPause", AnchorPreset::TopLeft, {80, -30}, {200, 100}, nullptr);
    auto c = Centre("BtnPause");
    ASSERT_TRUE(c.has_value());
    EXPECT_NEAR(c->x, 120, 1e-3f);      // 180 * 720 / 1080
    EXPECT_NEAR(c->y, 53.333f, 1e-3f);  // 80 * 2/3, measured from the top
}

TEST_F(AutomationWorld, UnknownHiddenBlockedOrCoveredObjectsHaveNoCentre) {
    Button* b = MakeButton(*canvas->Object(), "BtnPlay", AnchorPreset::Center, {0, 0}, {300, 120}, nullptr);
    EXPECT_FALSE(Centre("BtnNope").has_value());
    EXPECT_FALSE(Centre("").has_value());

    b->Object()->SetActive(false);
    EXPECT_FALSE(Centre("BtnPlay").has_value());
    b->Object()->SetActive(true);
    canvas->Object()->SetActive(false);  // hidden with its whole canvas
    EXPECT_FALSE(Centre("BtnPlay").has_value());
    canvas->Object()->SetActive(true);
    EXPECT_TRUE(Centre("BtnPlay").has_value());

    auto* group = canvas->Object()->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_FALSE(Centre("BtnPlay").has_value());
    group->SetBlocksRaycasts(true);
    group->SetInteractable(false);
    EXPECT_FALSE(Centre("BtnPlay").has_value());
    group->SetInteractable(true);
    b->SetInteractable(false);
    EXPECT_FALSE(Centre("BtnPlay").has_value());
    b->SetInteractable(true);

    // A popup over it: a player's press there would hit the popup, so the script's must not
    // silently do so either.
    Canvas* popups = MakeCanvas("Popups", 5);
    RectTransform* dim = Place(*popups->Object(), "Dim", AnchorPreset::Stretch, {0, 0}, {0, 0});
    dim->Object()->AddComponent<Image>();
    EXPECT_FALSE(Centre("BtnPlay").has_value());
    dim->Object()->SetActive(false);
    EXPECT_TRUE(Centre("BtnPlay").has_value());

    b->GetTransform().SetLocalPosition({2000, 0, 0});  // off the screen
    EXPECT_FALSE(Centre("BtnPlay").has_value());
}

TEST_F(AutomationWorld, APathTellsApartButtonsOfTheSameName) {
    RectTransform* win = Place(*canvas->Object(), "PopupWin", AnchorPreset::Center, {-300, 0}, {400, 400});
    RectTransform* lose = Place(*canvas->Object(), "PopupLose", AnchorPreset::Center, {300, 0}, {400, 400});
    MakeButton(*win->Object(), "BtnRestart", AnchorPreset::Center, {0, 0}, {200, 100}, nullptr);
    MakeButton(*lose->Object(), "BtnRestart", AnchorPreset::Center, {0, 0}, {200, 100}, nullptr);
    auto w = Centre("PopupWin/BtnRestart"), l = Centre("PopupLose/BtnRestart");
    ASSERT_TRUE(w && l);
    EXPECT_NEAR(w->x, 640 - 200, 1e-3f);
    EXPECT_NEAR(l->x, 640 + 200, 1e-3f);
    lose->Object()->SetActive(false);
    EXPECT_NEAR(Centre("BtnRestart")->x, 640 - 200, 1e-3f);
}

TEST_F(AutomationWorld, AScriptedClickAtTheCentreGoesThroughHitTesting) {
    int clicks = 0;
    MakeButton(*canvas->Object(), "BtnResume", AnchorPreset::Bottom, {0, 150}, {360, 120}, &clicks);
    auto c = Centre("BtnResume");
    ASSERT_TRUE(c.has_value());
    Tap(*c);
    EXPECT_EQ(clicks, 1);
}

TEST_F(AutomationWorld, TheHookIsWithdrawnWithTheEventSystem) {
    EventSystem* events = EventSystem::Current(engine);
    ASSERT_NE(events, nullptr);
    engine.Destroy(events->Object());
    Frame();
    EXPECT_FALSE(static_cast<bool>(automation->uiTargetCenter));
    FingerDown({640, 360});  // no query left pointing at a destroyed system
    EXPECT_FALSE(engine.GetInput().PressBeganOverUI());
    EXPECT_EQ(EventSystem::Current(engine), nullptr);
    EXPECT_NE(EventSystem::Ensure(engine), nullptr);  // and a new one can be made
}

TEST_F(AutomationWorld, ASecondEventSystemStaysOff) {
    EventSystem* first = EventSystem::Current(engine);
    GameObject* extra = scene->CreateObject("EventSystem");
    auto* second = extra->AddComponent<EventSystem>();
    EXPECT_FALSE(second->Enabled());
    EXPECT_EQ(EventSystem::Current(engine), first);
    EXPECT_EQ(EventSystem::Ensure(engine), first);
}

}  // namespace
}  // namespace engine::test
