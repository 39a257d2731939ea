// A passive element put where it hides no control: which controls count, which place it
// takes, and when it moves again.
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/clear_placement.h"
#include "ui_test_support.h"

namespace engine::test {
namespace {

struct ClearWorld : UiWorld {
    Canvas* canvas = nullptr;
    void SetUp() override {
        UiWorld::SetUp();
        canvas = MakeCanvas();
    }
    // A 400 x 100 panel anchored at the bottom middle, with three places along the bottom.
    StayClearOfControls* MakePanel() {
        RectTransform* rt = Place(*canvas->Object(), "Panel", AnchorPreset::Bottom, {0, 10}, {400, 100});
        rt->Object()->SetActive(false);
        auto* clear = rt->Object()->AddComponent<StayClearOfControls>();
        clear->places = {{0, 10}, {600, 10}, {-600, 10}};
        clear->margin = 10;
        return clear;
    }
    float PanelX(StayClearOfControls* c) { return c->Object()->GetComponent<RectTransform>()->AnchoredPosition().x; }
};

TEST_F(ClearWorld, ShownControlsAreTheActiveOnesNotFadedOutDimmedOnesIncluded) {
    MakeButton(*canvas->Object(), "Shown", AnchorPreset::Center, {0, 0}, {100, 100}, nullptr);
    MakeButton(*canvas->Object(), "Dimmed", AnchorPreset::Center, {300, 0}, {100, 100}, nullptr)->SetInteractable(false);
    MakeButton(*canvas->Object(), "Hidden", AnchorPreset::Center, {-300, 0}, {100, 100}, nullptr)->Object()->SetActive(false);
    Button* faded = MakeButton(*canvas->Object(), "Faded", AnchorPreset::Center, {0, 300}, {100, 100}, nullptr);
    faded->Object()->AddComponent<CanvasGroup>()->SetAlpha(0);
    const std::vector<Rect> rects = ui_layout::ShownControlRects(engine);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0], (Rect{910, 490, 100, 100}));
    EXPECT_EQ(rects[1], (Rect{1210, 490, 100, 100}));
}

TEST_F(ClearWorld, ItTakesTheFirstClearPlaceOrTheLeastCoveredOne) {
    struct Case {
        const char* name;
        std::vector<Vec2> buttons;  // centre-anchored 100 x 100 buttons
        float x;                    // where the panel ends up
    };
    const Case cases[] = {
        {"nothing in the way", {}, 0},
        {"a button over the middle", {{0, -450}}, 600},
        {"a button within the margin of the middle", {{255, -450}}, 600},
        {"the middle and the right taken", {{0, -450}, {600, -450}}, -600},
        {"every place taken: the least covered", {{0, -450}, {600, -420}, {-600, -480}}, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GameObject*> made;
        for (Vec2 b : c.buttons)
            made.push_back(MakeButton(*canvas->Object(), "B", AnchorPreset::Center, b, {100, 100}, nullptr)->Object());
        StayClearOfControls* panel = MakePanel();
        panel->Object()->SetActive(true);
        Frame();
        EXPECT_EQ(PanelX(panel), c.x);
        engine.DestroyImmediate(panel->Object());
        for (GameObject* o : made) engine.DestroyImmediate(o);
    }
}

TEST_F(ClearWorld, ItStaysWhileClearAndMovesOnlyWhenSomethingComesUnderIt) {
    StayClearOfControls* panel = MakePanel();
    Button* b = MakeButton(*canvas->Object(), "B", AnchorPreset::Center, {0, -450}, {100, 100}, nullptr);
    panel->Object()->SetActive(true);
    Frame();
    ASSERT_EQ(PanelX(panel), 600);
    // The middle is free again: it stays where it is.
    b->Object()->SetActive(false);
    Frame();
    EXPECT_EQ(PanelX(panel), 600);
    // Shown again, it chooses afresh.
    panel->Object()->SetActive(false);
    panel->Object()->SetActive(true);
    Frame();
    EXPECT_EQ(PanelX(panel), 0);
    // A button comes under it: it moves to the first clear place.
    b->Object()->SetActive(true);
    Frame();
    EXPECT_EQ(PanelX(panel), 600);
}

}  // namespace
}  // namespace engine::test
