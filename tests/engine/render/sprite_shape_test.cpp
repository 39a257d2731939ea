/*
 * Checks sprite shapes from their text records to the area they paint. Records are parsed as JSON
 * and read onto a renderer by ReadSpriteShape, which reports trouble as a returned text, with
 * colours coming from a hex code or from a resolver of named roles. The ShapeArea tests draw a
 * component through a chosen view into a fresh draw list and compare the covered area with plain
 * geometry. The last part checks that SimplifyPolyline thins a line without straying beyond its
 * tolerance.
 */
#include "engine/render/sprite_shape_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "tests/engine/render/coverage.h"

#include "tests/engine/render/empty_scene.h"

namespace engine {
namespace {

// Knows the single role "ground" and answers nullopt for other names, which is what makes "lava"
// an unknown colour in the table below. Hex colours such as "#FFFFFF" are read without its help.
ColorResolver Roles() {
    return [](std::string_view name) -> std::optional<Color> {
        if (name == "ground") return Color::Hex(0x6CC24A);
        return std::nullopt;
    };
}

TEST(HexColor, ReadsSixAndEightDigitsAndRefusesTheRest) {
    EXPECT_EQ(ParseHexColor("#E8504A"), Color::Hex(0xE8504A));
    auto translucent = ParseHexColor("#FFFFFF33");
    ASSERT_TRUE(translucent);
    // The last two digits are alpha: 0x33 is 51, and 51 / 255 is 0.2.
    EXPECT_NEAR(translucent->a, 0x33 / 255.0f, 1e-6);
    // The last entry has six characters after the hash, so only a check of each digit refuses it;
    // a number parser that accepts a sign would let it through.
    for (const char* bad : {"", "E8504A", "#E8504", "#E8504AZ", "#E8504A1", "#GGGGGG", "#-12345"})
        EXPECT_FALSE(ParseHexColor(bad)) << bad;
}

struct RecordCase {
    const char* name;
    // Must be valid JSON, since parse throws on bad syntax before the reader is reached; the
    // faults under test lie in the content.
    const char* json;
    const char* errorPart;  // empty: read without complaint
};

class SpriteShapeRecords : public ::testing::TestWithParam<RecordCase> {};

TEST_P(SpriteShapeRecords, ReadOrComplainWithoutThrowing) {
    const RecordCase& c = GetParam();
    SpriteShapeRenderer shape;
    // An empty text means success. Otherwise the case only looks for its errorPart inside the
    // message, so the wording around it may change freely.
    const std::string error = ReadSpriteShape(nlohmann::json::parse(c.json), Roles(), shape);
    if (std::string(c.errorPart).empty()) EXPECT_EQ(error, "");
    else EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpriteShapeRecords,
    ::testing::Values(
        RecordCase{"strip", R"({"shape":"strip","points":[[0,0],[1,0.5]],"width":0.45,"color":"ground","sortingOrder":1})", ""},
        RecordCase{"box", R"({"shape":"box","size":[1,2],"cornerRadius":0.1,"color":"#FFFFFF","outline":"#3A3A3A"})", ""},
        RecordCase{"unknownRole", R"({"shape":"circle","radius":1,"color":"lava"})", "unknown colour 'lava'"},
        RecordCase{"unknownShape", R"({"shape":"star"})", "unknown shape"},
        RecordCase{"tooFewPoints", R"({"shape":"polygon","points":[[0,0],[1,1]]})", "at least 3"},
        RecordCase{"hugePoint", R"({"shape":"polygon","points":[[0,0],[1e30,1],[2,0]]})", "finite"},
        RecordCase{"negativeRadius", R"({"shape":"circle","radius":-1})", "'radius'"},
        RecordCase{"textOrder", R"({"shape":"box","sortingOrder":"front"})", "'sortingOrder'"},
        RecordCase{"colourNumber", R"({"shape":"box","color":7})", "colour text"},
        RecordCase{"shapeNotText", R"({"shape":true})", "'shape' must be a text"},
        RecordCase{"styleNotText", R"({"shape":"box","style":["water"]})", "'style'"},
        RecordCase{"flipNotBool", R"({"shape":"box","flipX":"yes"})", "'flipX'"},
        RecordCase{"pointBeyondFloat", R"({"shape":"polygon","points":[[0,0],[1e300,1],[2,0]]})", "finite"},
        RecordCase{"notAnObject", R"([1,2,3])", "must be an object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteShapeRecord, FieldsLandOnTheRenderer) {
    SpriteShapeRenderer s;
    ASSERT_EQ(ReadSpriteShape(nlohmann::json::parse(R"({"shape":"strip","points":[[0,0],[2,1]],"width":0.5,
        "color":"ground","outline":"#FFFFFF","sortingOrder":3,"sortingLayer":-1,"style":"grass","flipX":true})"),
                              Roles(), s),
              "");
    EXPECT_EQ(s.shape, ShapeKind::Strip);
    EXPECT_EQ(s.color, Color::Hex(0x6CC24A));
    EXPECT_EQ(s.sortingOrder, 3);
    EXPECT_EQ(s.sortingLayer, -1);
    EXPECT_EQ(s.style, "grass");
    EXPECT_TRUE(s.flipX);
    EXPECT_GT(s.outlineWidth, 0);  // an outline colour alone gets a visible width
    // The strip hangs `width` below its line.
    const Rect b = s.LocalBounds();
    // The points span y from 0 to 1 and the width adds 0.5 below, giving a bottom of -0.5 and a
    // height of 1.5. The outline is not counted in these bounds.
    EXPECT_FLOAT_EQ(b.y, -0.5f);
    EXPECT_FLOAT_EQ(b.height, 1.5f);
}

// Inside namespace engine a plain testing:: finds engine::testing, the helpers, so gtest's own
// names need the leading colons. The object belongs to the engine's scene, and the raw pointer is
// good for as long as the fixture.
struct ShapeArea : ::testing::Test {
    Engine engine;
    GameObject* object = nullptr;
    void SetUp() override {
        object = testing::OpenEmptyScene(engine)->CreateObject("shape");
    }
    // Returns the painted area in square pixels, because the view is set on the list before
    // drawing. The camera is there only to fill the context.
    double Area(SpriteShapeRenderer& s, const Affine2D& view) {
        DrawList list;
        list.SetTransform(view);
        OrthoCamera camera;
        s.Draw(list, {camera});
        EXPECT_EQ(list.Transform(), view);  // left as it was found
        return testing::CoveredArea(list);
    }
};

// The painted area follows the object's scale and the view's pixels per unit; a mirrored
// view (world y up, screen y down) paints as much as an upright one.
TEST_F(ShapeArea, FollowsObjectScaleAndSurvivesTheYFlip) {
    auto* s = object->AddComponent<SpriteShapeRenderer>();
    s->shape = ShapeKind::Box;
    s->size = {2, 1};
    const Affine2D flip{50, 0, 0, -50, 320, 180};  // 50 pixels per unit, y up
    // One square unit is 50 x 50 = 2500 pixels, so the 2 x 1 box should paint 5000, give or take
    // 2%.
    EXPECT_NEAR(Area(*s, flip), 2 * 1 * 2500, 2 * 1 * 2500 * 0.02);
    object->GetTransform().SetLocalScale({3, 1, 1});
    EXPECT_NEAR(Area(*s, flip), 6 * 2500, 6 * 2500 * 0.02);
    s->shape = ShapeKind::Circle;
    s->radius = 1;
    // Without this reset the circle would be stretched to three times its area.
    object->GetTransform().SetLocalScale({1, 1, 1});
    // The slack is wider here since triangles only approximate a disc.
    EXPECT_NEAR(Area(*s, flip), PI * 2500, PI * 2500 * 0.03);
    s->shape = ShapeKind::Strip;
    s->points = {{0, 0}, {4, 0}};
    s->width = 0.5f;
    EXPECT_NEAR(Area(*s, flip), 4 * 0.5 * 2500, 4 * 0.5 * 2500 * 0.02);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Finds the nearest point on each segment by projecting p and clamping t to the segment's ends.
// For p = (1, 1) and a segment from (0, 0) to (2, 0), t is 2 / 4 = 0.5 and the distance is 1. The
// 1e-12 floor avoids dividing by zero when two points coincide.
float DistanceToPolyline(Vec2 p, const std::vector<Vec2>& line) {
    float best = 1e9f;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Vec2 a = line[i], d = line[i + 1] - a;
        const float t = std::clamp(Vec2::Dot(p - a, d) / std::max(1e-12f, d.SqrLength()), 0.0f, 1.0f);
        best = std::min(best, (a + d * t - p).Length());
    }
    return best;
}

TEST(SimplifyPolyline, DropsOnlyPointsWithinToleranceAndKeepsTheEnds) {
    std::vector<Vec2> curve;
    for (int i = 0; i <= 200; ++i) curve.push_back({i * 0.1f, std::sin(i * 0.1f) * 2.0f});
    curve.push_back({20, -5});  // a corner the outline must keep
    const float tolerance = 0.01f;
    const auto simple = SimplifyPolyline(curve, tolerance);
    EXPECT_LT(simple.size(), curve.size() / 2);
    EXPECT_EQ(simple.front(), curve.front());
    EXPECT_EQ(simple.back(), curve.back());
    // The second to last point is where the sine ends at x = 20 and the line turns straight down,
    // so it must survive.
    EXPECT_EQ(simple[simple.size() - 2], curve[curve.size() - 2]);
    // Measures every original point, dropped ones included; the factor 1.001 leaves room for float
    // rounding.
    for (Vec2 p : curve) EXPECT_LE(DistanceToPolyline(p, simple), tolerance * 1.001f);

    const std::vector<Vec2> straight{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    EXPECT_EQ(SimplifyPolyline(straight, 0.001f), (std::vector<Vec2>{{0, 0}, {3, 0}}));
    // With nothing between its ends to drop, a two-point line comes back unchanged even at a
    // coarse tolerance.
    const std::vector<Vec2> tiny{{0, 0}, {1, 1}};
    EXPECT_EQ(SimplifyPolyline(tiny, 1.0f), tiny);
}

}  // namespace
}  // namespace engine
