// Text measurement and the immediate layout rebuild that gives a text's rect the text's width
// (the coin counter moves its icon by that width).
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/ortho_camera.h"
#include "engine/ui/text.h"
#include "ui_test_support.h"

namespace engine::test {
namespace {

// Half an em per character: easy numbers.
struct FakeMeasurer final : ITextMeasurer {
    float perChar = 0.5f;
    // Width is characters times size times perChar, so "1250" at 56 gives 4 * 56 * 0.5 = 112.
    // Height is one line whatever the string holds: a newline counts as one more character, and
    // the bold flag changes nothing.
    Vec2 MeasureText(std::string_view s, float sizePx, bool) const override {
        return {static_cast<float>(s.size()) * sizePx * perChar, sizePx};
    }
};

// The measurer exists from construction but is not registered at set-up, so a test decides when,
// or whether, the engine gets a real one.
struct TextWorld : UiWorld {
    Canvas* canvas = nullptr;
    std::shared_ptr<FakeMeasurer> measurer = std::make_shared<FakeMeasurer>();
    void SetUp() override {
        UiWorld::SetUp();
        canvas = MakeCanvas();
    }
    void InstallMeasurer() { engine.SetService<ITextMeasurer>(measurer); }
    // At font size 56 each character measures 28 units with the fake. The authored width of 10
    // matches none of the fitted widths expected below (56, 84, 112, 224), so a rect that was
    // never fitted cannot pass for one that was.
    Text* MakeText(GameObject& parent, const std::string& name, AnchorPreset anchor, Vec2 position) {
        RectTransform* rt = Place(parent, name, anchor, position, {10, 60});
        auto* t = rt->Object()->AddComponent<Text>();
        t->SetFontSize(56);
        return t;
    }
};

TEST_F(TextWorld, PreferredWidthComesFromTheInstalledMeasurer) {
    InstallMeasurer();
    Text* t = MakeText(*canvas->Object(), "CoinNum", AnchorPreset::TopRight, {-40, -40});
    t->SetText("1250");
    EXPECT_FLOAT_EQ(t->PreferredWidth(), 4 * 56 * 0.5f);
    EXPECT_FLOAT_EQ(t->Object()->GetComponent<RectTransform>()->Size().x, 10);  // not fitting: authored width stays
}

TEST_F(TextWorld, TheCoinIconStaysThirtyUnitsLeftOfTheTextAsItGrows) {
    InstallMeasurer();
    RectTransform* bar = Place(*canvas->Object(), "TopBar", AnchorPreset::TopRight, {0, 0}, {600, 120});
    Text* coins = MakeText(*bar->Object(), "CoinNum", AnchorPreset::Right, {-20, 0});
    coins->SetFitWidth(true);
    RectTransform* icon = Place(*bar->Object(), "CoinIcon", AnchorPreset::Right, {0, 0}, {64, 64});
    auto updateCoinNumber = [&](int n) {
        coins->SetText(std::to_string(n));
        // Rebuild between setting the string and reading the rect, so the width used for the icon
        // belongs to the new number and does not depend on a later layout pass.
        coins->ForceRebuildLayout();
        const float width = coins->Object()->GetComponent<RectTransform>()->Size().x;
        // The icon hangs from the bar's right edge, so a more negative x moves it left: "10" is 56
        // wide and gives -30 - 56 = -86, "1250" is 112 wide and gives -142.
        icon->SetAnchoredPosition({-30 - width, icon->AnchoredPosition().y});
    };
    updateCoinNumber(10);
    EXPECT_FLOAT_EQ(coins->Object()->GetComponent<RectTransform>()->Size().x, 56);
    const float before = icon->AnchoredPosition().x;
    EXPECT_FLOAT_EQ(before, -86);
    updateCoinNumber(1250);
    EXPECT_FLOAT_EQ(before - icon->AnchoredPosition().x, 56);  // exactly the growth of the text
}

TEST_F(TextWorld, ARebuildPicksUpAMeasurerInstalledLater) {
    Text* t = MakeText(*canvas->Object(), "Title", AnchorPreset::Top, {0, -100});
    t->SetFitWidth(true);
    t->SetText("Level 12");
    const float estimated = t->Object()->GetComponent<RectTransform>()->Size().x;
    EXPECT_GT(estimated, 0);  // the estimate stands in until a real measurer exists
    InstallMeasurer();
    // The rebuild starts at the canvas object and has to reach the text below it. The string is
    // not set again, so the new width of 8 * 28 = 224 can only come from measuring afresh.
    ForceRebuildLayout(*canvas->Object());
    EXPECT_FLOAT_EQ(t->Object()->GetComponent<RectTransform>()->Size().x, 8 * 56 * 0.5f);
}

TEST_F(TextWorld, WithoutAServiceTheFramesMeasurerFitsTheText) {
    Text* t = MakeText(*canvas->Object(), "Title", AnchorPreset::Top, {0, -100});
    t->SetFitWidth(true);
    t->SetText("Win");
    DrawList list;
    OrthoCamera camera(1920, 1080);
    // The fake goes in only through the draw context, so drawing itself must fit the rect: "Win"
    // becomes 3 * 28 = 84 wide. The recorded list is not looked at.
    canvas->DrawScreen(list, {camera, measurer.get(), 0});
    EXPECT_FLOAT_EQ(t->Object()->GetComponent<RectTransform>()->Size().x, 3 * 56 * 0.5f);
}

TEST_F(TextWorld, TheEstimateGrowsWithTheTextAndTakesTheWidestLine) {
    EstimatedTextMeasurer estimate;
    const float one = estimate.MeasureText("8", 40, true).x;
    // At size 40 these bounds keep a bold digit between 0.5 and 0.8 of the font size.
    EXPECT_GT(one, 20);
    EXPECT_LT(one, 32);
    EXPECT_FLOAT_EQ(estimate.MeasureText("88", 40, true).x, 2 * one);
    // The second line is shorter than the first, so it adds height but no width; summing both
    // lines would give three digits instead of two.
    EXPECT_FLOAT_EQ(estimate.MeasureText("88\n8", 40, true).x, 2 * one);
    EXPECT_GT(estimate.MeasureText("88\n8", 40, true).y, estimate.MeasureText("88", 40, true).y);
    EXPECT_LT(estimate.MeasureText("8", 40, false).x, one);  // regular is narrower than bold
    // Empty text has no height either, unlike the fake, which still reports one line.
    EXPECT_EQ(estimate.MeasureText("", 40, true), Vec2(0, 0));
}

}  // namespace
}  // namespace engine::test
