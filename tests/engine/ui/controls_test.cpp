// Toggles, sliders and the press feedback of buttons.
#include <gtest/gtest.h>

#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui_test_support.h"

namespace engine::test {
namespace {

// Drives a toggle, a slider and buttons with taps and finger moves and checks their value, their
// events and how they look while held. Finger calls feed the input and Frame lets the engine act
// on it, so a step that checks the result of a move runs a frame first. With no screen size set
// here, the expected pixels are those of a 1920x1080 screen, with (960, 540) at its centre. What a
// control draws while pressed is kept apart from the size and colour the game has set.
struct ControlWorld : UiWorld {
    Canvas* canvas = nullptr;
    void SetUp() override {
        UiWorld::SetUp();
        Events();
        canvas = MakeCanvas();
    }
    // Both pointers are captured by the listener and written on each event, so they must outlive
    // the toggle's use. The listener is added last, and the counter then covers only what the test
    // does. The image gives taps something to hit.
    Toggle* MakeToggle(int* raised, bool* last) {
        RectTransform* rt = Place(*canvas->Object(), "BgmToggle", AnchorPreset::Center, {0, 0}, {200, 100});
        rt->Object()->AddComponent<Image>();
        GameObject* check = rt->Object()->CreateChild("Checkmark");
        auto* t = rt->Object()->AddComponent<Toggle>();
        t->SetOnGraphic(check);
        t->onValueChanged.Add([raised, last](bool on) { ++*raised; *last = on; });
        return t;
    }
};

TEST_F(ControlWorld, TheToggleSetterRaisesNothingWhileANormalSetRaisesOnce) {
    int raised = 0;
    bool last = false;
    Toggle* t = MakeToggle(&raised, &last);
    GameObject* check = t->Object()->FindChild("Checkmark");
    EXPECT_FALSE(check->ActiveSelf());

    t->SetIsOnWithoutNotify(true);  // showing the stored setting
    EXPECT_TRUE(t->IsOn());
    EXPECT_TRUE(check->ActiveSelf());
    EXPECT_EQ(raised, 0);

    t->SetIsOn(false);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(last);
    EXPECT_FALSE(check->ActiveSelf());
    t->SetIsOn(false);  // no change, no event
    EXPECT_EQ(raised, 1);

    Tap({960, 540});  // the player's tap flips it once
    EXPECT_EQ(raised, 2);
    EXPECT_TRUE(last);
    EXPECT_TRUE(t->IsOn());
}

TEST_F(ControlWorld, SliderFollowsTheFingerAndClampsItsValue) {
    RectTransform* rt = Place(*canvas->Object(), "Volume", AnchorPreset::Center, {0, 0}, {1000, 100});
    rt->Object()->AddComponent<Image>();
    RectTransform* fill = Place(*rt->Object(), "Fill", AnchorPreset::Stretch, {0, 0}, {0, 0});
    auto* s = rt->Object()->AddComponent<Slider>();
    s->SetFillRect(fill);
    std::vector<float> values;
    s->onValueChanged.Add([&](float v) { values.push_back(v); });

    // The slider is 1000 wide around 960, so it runs from 460 to 1460 and each 10 pixels are worth
    // 0.01.
    FingerDown({460 + 250, 540});  // a quarter along
    Frame();
    EXPECT_NEAR(s->Value(), 0.25f, 1e-4f);
    EXPECT_NEAR(fill->Size().x, 250, 1e-2f);
    // The y changes too, but only the distance along the slider counts.
    FingerMove({460 + 750, 560});
    Frame();
    EXPECT_NEAR(s->Value(), 0.75f, 1e-4f);
    // Unclamped this would be (1900 - 460) / 1000 = 1.44. Lifting the finger at the same place
    // adds no fourth event.
    FingerMove({1900, 540});  // past the end
    Frame();
    EXPECT_FLOAT_EQ(s->Value(), 1.0f);
    FingerUp({1900, 540});
    Frame();
    EXPECT_EQ(values.size(), 3u);

    s->SetValueWithoutNotify(-3);
    EXPECT_FLOAT_EQ(s->Value(), 0.0f);
    EXPECT_EQ(values.size(), 3u);
}

TEST_F(ControlWorld, AHeldButtonShrinksAndDarkensButKeepsItsHitArea) {
    int clicks = 0;
    Button* b = MakeButton(*canvas->Object(), "Play", AnchorPreset::Center, {0, 0}, {300, 120}, &clicks);
    auto* rt = b->Object()->GetComponent<RectTransform>();
    auto* image = b->Object()->GetComponent<Image>();
    FingerDown({960, 540});
    Frame();
    EXPECT_TRUE(b->IsPressed());
    EXPECT_FLOAT_EQ(rt->FeedbackScale(), Selectable::DEFAULT_PRESSED_SCALE);
    EXPECT_LT(image->DrawColor().r, 1.0f);
    EXPECT_EQ(image->GetColor(), Color(1, 1, 1, 1));  // the game's colour is untouched
    ExpectRectNear(rt->ScreenRect(), {810, 480, 300, 120});

    FingerMove({1109, 540});  // near the edge: outside the drawn, shrunk button but inside its rect
    Frame();
    EXPECT_TRUE(b->IsPressed());
    FingerMove({1300, 540});  // off it: no longer looks pressed
    Frame();
    EXPECT_FALSE(b->IsPressed());
    // Sliding off only suspends the press. The button still owns the finger, so coming back and
    // lifting on it counts as one click.
    FingerMove({1000, 540});
    Frame();
    FingerUp({1000, 540});
    Frame();
    EXPECT_EQ(clicks, 1);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(rt->FeedbackScale(), 1.0f);  // eased back
    EXPECT_EQ(image->DrawColor(), Color(1, 1, 1, 1));
}

// Switched off by another component late in the frame, as a screen's arrows are once it knows
// which way its row can step: the very frame that draws it already shows it off.
struct SwitchOff : Component {
    Button* button = nullptr;
    void LateUpdate() override { button->SetInteractable(false); }
};

TEST_F(ControlWorld, AButtonSwitchedOffLateInItsFirstFrameIsDrawnOffThatFrame) {
    int clicks = 0;
    Button* b = MakeButton(*canvas->Object(), "Next", AnchorPreset::Center, {0, 0}, {120, 120}, &clicks);
    auto* image = b->Object()->GetComponent<Image>();
    canvas->Object()->AddComponent<SwitchOff>()->button = b;
    Frame();
    const Color drawn = image->DrawColor();
    EXPECT_LT(drawn.r + drawn.g + drawn.b + drawn.a, 4.0f) << "drawn with the normal tint";
    Frame();
    EXPECT_EQ(image->DrawColor(), drawn);  // and it stays so
    b->SetInteractable(true);
    EXPECT_EQ(image->DrawColor(), Color(1, 1, 1, 1));
}

TEST_F(ControlWorld, ScaleTweensAndPressFeedbackDoNotFight) {
    Button* b = MakeButton(*canvas->Object(), "Node", AnchorPreset::Center, {0, 0}, {200, 200}, nullptr);
    FingerDown({960, 540});
    Frame();
    // The tween writes the transform's scale while the finger is still down. The feedback scale is
    // a separate value, so each ends at its own target and neither overwrites the other.
    engine.Tweens().Scale(b->GetTransform(), 1.75f, 0.1f);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FLOAT_EQ(b->GetTransform().LocalScale().x, 1.75f);
    EXPECT_FLOAT_EQ(b->Object()->GetComponent<RectTransform>()->FeedbackScale(), Selectable::DEFAULT_PRESSED_SCALE);
}

}  // namespace
}  // namespace engine::test
