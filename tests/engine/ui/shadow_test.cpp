// A panel's soft shadow: one shape whose rim fades out across the softness, not a stack of
// translucent copies (which showed as bands and cost a fill per copy).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/engine/render/coverage.h"
#include "ui_test_support.h"

namespace engine::test {
namespace {

constexpr Vec2 SIZE{460, 330};
constexpr float RADIUS = 40;
constexpr Vec2 OFFSET{0, 14};
constexpr float SOFTNESS = 28;
constexpr float SHADOW_ALPHA = 0.45f;

struct ShadowWorld : UiWorld {
    DrawList Draw(bool withShadow) {
        Canvas* canvas = MakeCanvas(withShadow ? "WithShadow" : "Plain");
        RectTransform* rt = Place(*canvas->Object(), "Panel", AnchorPreset::Center, {0, 0}, SIZE);
        auto* image = rt->Object()->AddComponent<Image>();
        image->SetRoundedRect(RADIUS);
        image->SetColor({0.3f, 0.4f, 0.8f, 1});
        image->SetShadow({0, 0, 0.1f, withShadow ? SHADOW_ALPHA : 0.0f}, OFFSET, SOFTNESS);
        DrawList list;
        DrawCanvas(*canvas, list);
        canvas->Object()->SetActive(false);
        return list;
    }
};

TEST_F(ShadowWorld, CostsAboutOneFillOfThePanel) {
    const DrawList with = Draw(true), without = Draw(false);
    DrawList one;
    one.FillRoundedRect({0, 0, SIZE.x, SIZE.y}, RADIUS, {0, 0, 0, SHADOW_ALPHA});
    const size_t shadowTriangles = testing::TriangleCount(with) - testing::TriangleCount(without);
    EXPECT_GT(shadowTriangles, 0u);
    EXPECT_LE(static_cast<double>(shadowTriangles), 1.5 * static_cast<double>(testing::TriangleCount(one)));
}

TEST_F(ShadowWorld, FadesFromItsAlphaToClearAcrossTheSoftness) {
    const DrawList with = Draw(true), without = Draw(false);
    // The shadow is recorded before the panel: its vertices come first.
    const size_t count = with.Vertices().size() - without.Vertices().size();
    ASSERT_GT(count, 0u);
    const Rect shadow{960 - SIZE.x / 2 + OFFSET.x, 540 - SIZE.y / 2 + OFFSET.y, SIZE.x, SIZE.y};
    const float half = SOFTNESS / 2;
    for (size_t i = 0; i < count; ++i) {
        const DrawVertex& v = with.Vertices()[i];
        // Only the full shadow colour and clear: no in-between steps of stacked layers.
        if (v.color.a > 0) {
            EXPECT_NEAR(v.color.a, SHADOW_ALPHA, 1e-4f);
            EXPECT_GE(v.position.x, shadow.x + half - 0.01f);
            EXPECT_LE(v.position.x, shadow.x + shadow.width - half + 0.01f);
            EXPECT_GE(v.position.y, shadow.y + half - 0.01f);
            EXPECT_LE(v.position.y, shadow.y + shadow.height - half + 0.01f);
        } else {
            EXPECT_GE(v.position.x, shadow.x - half - 0.01f);
            EXPECT_LE(v.position.x, shadow.x + shadow.width + half + 0.01f);
        }
    }
    // Reaches out to half the softness beyond the shape on every side.
    float lo = 1e9f, hi = -1e9f;
    for (size_t i = 0; i < count; ++i) {
        lo = std::min(lo, with.Vertices()[i].position.y);
        hi = std::max(hi, with.Vertices()[i].position.y);
    }
    EXPECT_NEAR(lo, shadow.y - half, 0.5f);
    EXPECT_NEAR(hi, shadow.y + shadow.height + half, 0.5f);
}

TEST(SoftFill, KeepsTheShapesAreaAndFadesLinearly) {
    DrawList list;
    const Vec2 square[4] = {{100, 100}, {400, 100}, {400, 300}, {100, 300}};
    list.FillConvexPolygonSoft(square, 40, {0, 0, 0, 1});
    // A linear fade centred on the edge takes inside what it adds outside (but at the corners).
    EXPECT_NEAR(testing::CoveredArea(list), 300.0 * 200.0, 0.01 * 300.0 * 200.0);
    for (const DrawVertex& v : list.Vertices()) {
        if (v.color.a > 0) {
            EXPECT_GE(v.position.x, 120 - 0.01f);
            EXPECT_LE(v.position.y, 280 + 0.01f);
        }
    }
    // Below a pixel of softness it is the ordinary feathered fill.
    DrawList sharp, plain;
    sharp.FillConvexPolygonSoft(square, 0.2f, {0, 0, 0, 1});
    plain.FillConvexPolygon(square, {0, 0, 0, 1});
    ASSERT_EQ(sharp.Vertices().size(), plain.Vertices().size());
    for (size_t i = 0; i < plain.Vertices().size(); ++i)
        EXPECT_EQ(sharp.Vertices()[i].position, plain.Vertices()[i].position);
}

}  // namespace
}  // namespace engine::test
