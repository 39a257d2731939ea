// Interface tweens on the engine's tweener: they land exactly, are killed by their component, and
// never touch a component that is gone.
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "ui_test_support.h"

namespace engine::test {
namespace {

struct TweenWorld : UiWorld {
    Canvas* canvas = nullptr;
    void SetUp() override {
        UiWorld::SetUp();
        canvas = MakeCanvas();
        Frame();
    }
    // Ticks whole frames until engine time reaches the target, so it can run past it by up to a
    // frame. The small slack in the loop keeps rounding in the summed time from costing an extra
    // frame; zero seconds runs none.
    void Run(float seconds) {
        const double end = engine.Time().time + seconds;
        while (engine.Time().time + 1e-9 < end) Frame();
    }
};

TEST_F(TweenWorld, AlphaTweensLandExactlyOnTheirEnd) {
    RectTransform* popup = Place(*canvas->Object(), "Popup", AnchorPreset::Center, {0, 0}, {400, 300});
    auto* group = popup->Object()->AddComponent<CanvasGroup>();
    auto* bg = popup->Object()->AddComponent<Image>();
    // The image starts clear and rises to 0.6 while the group falls from 1 to 0.4, so both
    // directions are covered by two tweens on one object.
    bg->SetColor(Color::Hex(0x102030, 0));
    TweenAlpha(*group, 0.4f, 0.35f);
    TweenAlpha(*bg, 0.6f, 0.35f);
    Run(0.15f);
    EXPECT_GT(group->Alpha(), 0.4f);  // on its way down from 1
    EXPECT_LT(bg->Alpha(), 0.6f);
    // Together the runs last 0.45 s, past the 0.35 s tween. The comparisons that follow are exact,
    // so the last step must store the end value itself and not an interpolated one close to it.
    Run(0.3f);
    EXPECT_EQ(group->Alpha(), 0.4f);
    EXPECT_EQ(bg->Alpha(), 0.6f);
    // Setting both alphas to 1 leaves only red, green and blue to compare.
    EXPECT_EQ(bg->GetColor().WithAlpha(1), Color::Hex(0x102030));  // the colour kept
}

TEST_F(TweenWorld, AnchoredTweensUseTheEaseAndLandExactly) {
    RectTransform* content = Place(*canvas->Object(), "PopupContent", AnchorPreset::Center, {0, -600}, {800, 500});
    // OutBack runs past its end and comes back, so y climbs from -600 to above 0 before it
    // settles. Only y is tweened; x has to stay at 0.
    TweenAnchoredPositionY(*content, 0, 0.35f).SetEase(Ease::OutBack);
    bool overshot = false;
    // Stepping one frame at a time lets the brief overshoot be seen. Thirty frames are 0.5 s,
    // enough for the 0.35 s tween to finish before the next one starts on the same rect.
    for (int i = 0; i < 30; ++i) {
        Frame();
        overshot = overshot || content->AnchoredPosition().y > 0;
    }
    EXPECT_TRUE(overshot);
    EXPECT_EQ(content->AnchoredPosition(), Vec2(0, 0));
    TweenAnchoredPosition(*content, {12.5f, 600}, 0.2f);
    Run(0.25f);
    EXPECT_EQ(content->AnchoredPosition(), Vec2(12.5f, 600));
}

// Tweens are looked up by the component they drive, not by its object: the rect and the group
// share one object, yet killing the rect's tween returns 1 and leaves the fade running.
TEST_F(TweenWorld, KillByComponentStopsItsTweensOnly) {
    RectTransform* bar = Place(*canvas->Object(), "Bar", AnchorPreset::Top, {0, 80}, {600, 100});
    auto* group = bar->Object()->AddComponent<CanvasGroup>();
    TweenAnchoredPositionY(*bar, 0, 0.5f);
    TweenAlpha(*group, 0, 0.5f);
    Run(0.1f);
    EXPECT_TRUE(engine.Tweens().IsTweening(bar));
    EXPECT_EQ(engine.Tweens().Kill(bar), 1);
    const float y = bar->AnchoredPosition().y;
    // Longer than the 0.4 s both tweens had left, so a rect tween that survived would have moved
    // y, and the fade has time to reach 0.
    Run(0.6f);
    EXPECT_EQ(bar->AnchoredPosition().y, y);
    EXPECT_EQ(group->Alpha(), 0.0f);
}

TEST_F(TweenWorld, ATweenOutlivingItsComponentDoesNothing) {
    RectTransform* rt = Place(*canvas->Object(), "Fade", AnchorPreset::Stretch, {0, 0}, {0, 0});
    auto* group = rt->Object()->AddComponent<CanvasGroup>();
    TweenAlpha(*group, 0, 0.5f);
    Run(0.1f);
    // Destroyed 0.1 s into a 0.5 s fade, so the tween still has steps and its final write ahead of
    // it when its target goes.
    engine.Destroy(group);
    Run(0.6f);  // the object lives on; the sanitizer build catches any touch of the freed group
    EXPECT_EQ(rt->Object()->GetComponent<CanvasGroup>(), nullptr);
}

TEST_F(TweenWorld, ScaleTweenTargetsTheRect) {
    RectTransform* star = Place(*canvas->Object(), "Star", AnchorPreset::Center, {0, 0}, {100, 100});
    // The scale starts at 2.5 on all three axes, and the single end value of 1 must bring each of
    // them back. The screen rect includes the scale, so its width returns to the authored 100.
    star->GetTransform().SetLocalScale({2.5f, 2.5f, 2.5f});
    TweenScale(*star, 1, 0.5f).SetEase(Ease::InQuad);
    Run(0.55f);
    EXPECT_EQ(star->GetTransform().LocalScale(), Vec3(1, 1, 1));
    EXPECT_NEAR(star->ScreenRect().width, 100, 1e-3f);
}

}  // namespace
}  // namespace engine::test
