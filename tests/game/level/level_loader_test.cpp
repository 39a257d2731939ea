/*
 * Writes small levels as JSON files, loads them through the level loader and checks the loader's
 * fields, the scene objects and the physics world afterwards. A level is two files under one
 * number: a template of authored objects and a data file of placed records, and both must be on
 * disk before Load is called with that number. WriteTeeAndHole produces a complete valid pair,
 * while the other tests write the halves themselves with WriteLevel and WriteData. The refusal
 * cases start from the valid pair and spoil one thing in it, so the reported error can only come
 * from that change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "game/level/level_dynamic_object.h"
#include "game/level/level_tile_loader.h"
#include "tests/game/level/course_fixture.h"

using namespace game;
using course_fixture::Area;
using course_fixture::json;
using course_fixture::Marker;
using course_fixture::Record;
using course_fixture::Template;
using course_fixture::Vec;

namespace {

// Adds nothing to the fixture but a suite name. The parameterised suites below derive from it, and
// the callbacks that break a level take it by reference to reach the fixture's write helpers.
class Loader : public course_fixture::CourseTest {};

TEST_F(Loader, FindsTeeAndHoleAndHidesTheTee) {
    WriteTeeAndHole(1);
    // Fatal on failure, with the loader's own message, because the lines after it dereference what
    // a successful load provides.
    ASSERT_TRUE(Load(1)) << loader->LastError();
    ASSERT_NE(loader->CurrentStartPoint(), nullptr);
    ASSERT_NE(loader->CurrentFinishPoint(), nullptr);
    EXPECT_EQ(loader->CurrentStartPoint()->GetTransform().Position(), (engine::Vec3{-10, 0.2f, 0}));
    EXPECT_EQ(loader->CurrentFinishPoint()->GetTransform().Position(), (engine::Vec3{10, 0, 0}));
    // The tee is switched off by its own flag yet stays reachable through the loader, so its
    // position can still be read. The hole is asked through the hierarchy instead, which also
    // fails if a parent was switched off.
    EXPECT_FALSE(loader->CurrentStartPoint()->Object()->ActiveSelf());
    EXPECT_TRUE(loader->CurrentFinishPoint()->Object()->ActiveInHierarchy());
    // A level without limit markers leaves both limits at 0.
    EXPECT_EQ(loader->LeftCameraBound(), 0);
    EXPECT_EQ(loader->RightCameraBound(), 0);
    // A successful load reports itself exactly once; the refusal tests below expect none.
    EXPECT_EQ(Events("level"), 1);
}

TEST_F(Loader, TheLevelStandsAtTheOriginUnturnedAndItsTerrainCollides) {
    // The template's root was authored moved, turned and scaled.
    WriteTeeAndHole(1);
    // Reads the valid template back and replaces only the root's transform, so this has to happen
    // between WriteTeeAndHole and Load.
    std::ifstream in(assets / "Map" / "Level_1.json");
    json level1 = json::parse(in);
    level1["root"]["transform"] = {{"localPosition", {3, 4, 0}}, {"localEulerAngles", {0, 0, 30}}, {"localScale", {1.5, 1.5, 1}}};
    Write("Map/Level_1", level1);
    ASSERT_TRUE(Load(1)) << loader->LastError();
    engine::GameObject* level = Root("Level_1");
    ASSERT_NE(level, nullptr);
    // Position and rotation of the authored root are dropped while its scale is kept: (3, 4, 0)
    // and 30 degrees become zero, 1.5 stays.
    EXPECT_EQ(level->GetTransform().Position(), (engine::Vec3{}));
    EXPECT_EQ(level->GetTransform().LocalEulerAngles(), (engine::Vec3{}));
    EXPECT_EQ(level->GetTransform().LocalScale(), (engine::Vec3{1.5f, 1.5f, 1}));
    // Level ground at once, scaled out to x = 45: a turned course would meet the ray 5.8 units up.
    auto* physics = engine.GetSystem<engine::PhysicsWorld>();
    // With the ground ending at 45 after scaling by 1.5, its unscaled end is 30. The sample at 40
    // therefore hits only if the scale reached the collider as well as the transform.
    for (float x : {0.0f, 10.0f, 40.0f}) {
        // The ray runs from y = 10 down 20 units to y = -10, and the mask has only the Terrain
        // layer's bit set, so nothing on another layer can answer for the ground.
        auto hit = physics->RayCast({x, 10}, {0, -1}, 20, 1u << engine.Layers().NameToLayer("Terrain"));
        ASSERT_TRUE(hit.has_value()) << x;
        EXPECT_NEAR(hit->point.y, 0, 1e-4) << x;
    }
}

TEST_F(Loader, CameraLimitsAreTheMarkersWorldXAndTheLastOneWins) {
    // The authored marker has no offset of its own; its parent stands at x = 5. Its limit thus
    // comes from the world position, not the local one.
    WriteLevel(2, 0, 0, json::array(), json::array({{{"name", "Shifted"}, {"transform", {{"localPosition", {5, 0, 0}}}},
                                                     {"children", json::array({Marker("CameraRightBound", 4)})}}}));
    // The order of the records matters here. Each later marker replaces the limit found before it:
    // the left one goes from -31 to -35, the right one from the authored 5 to 40.
    WriteData(2, json::array({Record("StartPoint", -10, 0.2f, 1), Record("Hole", 10, 0, 2),
                              Record("CameraLeftBound", -31, 0, 3), Record("CameraLeftBound", -35, 0, 3),
                              Record("CameraRightBound", 40, 0, 4)}));
    ASSERT_TRUE(Load(2)) << loader->LastError();
    EXPECT_EQ(loader->LeftCameraBound(), -35);
    // The authored marker (world x 5) comes first in the hierarchy; the placed one later.
    EXPECT_EQ(loader->RightCameraBound(), 40);
}

TEST_F(Loader, AMarkerInsideAnInactiveObjectIsIgnored) {
    // The marker itself is active and only its parent is switched off, so a check of the marker's
    // own flag would not be enough to skip it.
    json hidden{{"name", "Hidden"}, {"active", false}, {"children", json::array({Marker("CameraLeftBound", 3)})}};
    // Placed at -50 so that a marker wrongly taken into account shows up, since the untouched
    // limit is 0.
    hidden["children"][0]["transform"] = {{"localPosition", {-50, 0, 0}}};
    WriteLevel(3, 0, 0, json::array(), json::array({hidden}));
    WriteData(3, json::array({Record("StartPoint", -10, 0.2f, 1), Record("Hole", 10, 0, 2)}));
    ASSERT_TRUE(Load(3)) << loader->LastError();
    EXPECT_EQ(loader->LeftCameraBound(), 0);
}

// The first two numbers go into the template and the rest is expected of the loader. There is wind
// only when direction and power are both non-zero; either one at 0 hides the sign and every icon.
struct WindCase {
    int direction, power;
    bool windLevel;
    int iconsShown;
    bool mirrored;
};

// WithParamInterface adds only the parameter, because the base fixture already is a gtest Test and
// TestWithParam would bring in a second one.
class WindSign : public Loader, public ::testing::WithParamInterface<WindCase> {};

TEST_P(WindSign, ShowsOneIconPerUnitOfPowerOverTheHole) {
    const WindCase c = GetParam();
    WriteTeeAndHole(4, c.direction, c.power);
    ASSERT_TRUE(Load(4)) << loader->LastError();
    EXPECT_EQ(loader->windLevel, c.windLevel);
    // The loader reports the values as written even on a calm level: direction 2 with power 0
    // still reads as 2 and 0, with windLevel false.
    EXPECT_EQ(static_cast<int>(loader->CurrentWindDirection()), c.direction);
    EXPECT_EQ(static_cast<int>(loader->CurrentWindPower()), c.power);
    engine::GameObject* sign = loader->windUI.Get();
    ASSERT_NE(sign, nullptr);
    // The strongest case shows three icons, so fewer than three could not display it.
    ASSERT_GE(loader->windIcons.size(), 3u);
    EXPECT_EQ(sign->ActiveSelf(), c.windLevel);
    if (c.windLevel) {
        engine::Vec3 at = sign->GetTransform().Position();
        // For the hole at (10, 0) the sign's origin is at x = 9.85 and y = 1.5. A hidden sign's
        // place is not checked.
        EXPECT_NEAR(at.x, 10 - 0.15f, 1e-5);
        EXPECT_NEAR(at.y, 1.5f, 1e-5);
    }
    int shown = 0;
    for (auto& icon : loader->windIcons) {
        // Icons beyond the power must be hidden and unmirrored. For wind 1 with power 2 and three
        // icons, two are shown flipped and the third is hidden with flipX false.
        if (!icon->Object()->ActiveSelf()) {
            EXPECT_FALSE(icon->flipX);
            continue;
        }
        ++shown;
        EXPECT_EQ(icon->flipX, c.mirrored);
    }
    EXPECT_EQ(shown, c.iconsShown);
}

INSTANTIATE_TEST_SUITE_P(Levels, WindSign,
                         ::testing::Values(WindCase{1, 2, true, 2, true},    // Left, Medium
                                           WindCase{2, 3, true, 3, false},   // Right, Strong
                                           WindCase{2, 1, true, 1, false},   // Right, Weak
                                           WindCase{2, 0, false, 0, false},  // Right, None
                                           WindCase{0, 2, false, 0, false})); // None, Medium

TEST_F(Loader, ChildTransformsAreAppliedInOrderOrLeftAsAuthored) {
    WriteLevel(5);
    json moved = Record("Triple", 0, 0);
    // The list is flat, three vectors per child in the order position, scale, angles. Child k
    // takes entries 3k to 3k + 2, so the third child reads entries 6 to 8: position (0, 5), scale
    // 1, angle 90.
    moved["childTranformInfos"] = json::array({Vec(-1, 1), Vec(2, 2, 1), Vec(0, 0, 30),   // A
                                               Vec(-2, 2), Vec(1, 3, 1), Vec(0, 0, 45),   // B
                                               Vec(0, 5), Vec(1, 1, 1), Vec(0, 0, 90)});  // B/C
    // No list at all and an empty list mean the same: the children keep the transforms authored in
    // the item.
    json kept = Record("Triple", 5, 0);
    json empty = Record("Triple", 8, 0);
    empty["childTranformInfos"] = json::array();
    WriteData(5, json::array({Record("StartPoint", -10, 0.2f, 1), Record("Hole", 10, 0, 2), moved, kept, empty}));
    ASSERT_TRUE(Load(5)) << loader->LastError();

    std::vector<LevelDynamicObject*> triples;
    // The filter on the prefab name leaves out the tee and the hole. What remains must follow the
    // order of the records, since index 0 is taken as the moved item and 1 and 2 as the untouched
    // ones.
    for (auto& child : Root("Level_5")->FindChild("DynamicObjects")->Children())
        if (auto* o = child->GetComponent<LevelDynamicObject>(); o && o->prefabName == "Triple") triples.push_back(o);
    ASSERT_EQ(triples.size(), 3u);
    EXPECT_EQ(triples[0]->Child(0)->LocalPosition(), (engine::Vec3{-1, 1, 0}));
    EXPECT_EQ(triples[0]->Child(0)->LocalScale(), (engine::Vec3{2, 2, 1}));
    EXPECT_NEAR(triples[0]->Child(0)->LocalEulerAngles().z, 30, 1e-4);
    EXPECT_EQ(triples[0]->Child(1)->LocalPosition(), (engine::Vec3{-2, 2, 0}));
    // Local values are compared, so the transform of a parent cannot enter the result.
    EXPECT_EQ(triples[0]->Child(2)->LocalPosition(), (engine::Vec3{0, 5, 0}));
    EXPECT_NEAR(triples[0]->Child(2)->LocalEulerAngles().z, 90, 1e-4);
    for (int k : {1, 2}) {
        // These are the positions authored in the Triple item itself, 1 and 2 along x.
        EXPECT_EQ(triples[k]->Child(0)->LocalPosition(), (engine::Vec3{1, 0, 0}));
        EXPECT_EQ(triples[k]->Child(1)->LocalPosition(), (engine::Vec3{2, 0, 0}));
        EXPECT_EQ(triples[k]->Child(2)->LocalScale(), (engine::Vec3{1, 1, 1}));
    }
}

// Each case breaks the level in one way; the loader refuses it with one error and leaves
// no course: no terrain to collide with, no markers.
struct BrokenLevel {
    // Becomes the last part of the gtest name, so it must be unique and made of characters gtest
    // accepts there.
    const char* name;
    // Runs after a complete level 6 has been written and before it is loaded.
    std::function<void(Loader&)> breakIt;
    // A piece of text the error must contain, enough to show that the right thing was refused
    // without fixing the whole wording.
    const char* errorMentions;
};

class Refuses : public Loader, public ::testing::WithParamInterface<BrokenLevel> {};

TEST_P(Refuses, WithOneClearErrorAndNoCourse) {
    // The valid level comes first; breaking it afterwards overwrites or deletes files that are
    // already there.
    WriteTeeAndHole(6);
    GetParam().breakIt(*this);
    EXPECT_FALSE(Load(6));
    EXPECT_NE(loader->LastError().find(GetParam().errorMentions), std::string::npos) << loader->LastError();
    // No line break means one error is reported, not a list.
    EXPECT_EQ(loader->LastError().find('\n'), std::string::npos);
    EXPECT_EQ(loader->CurrentStartPoint(), nullptr);
    EXPECT_EQ(loader->CurrentFinishPoint(), nullptr);
    EXPECT_EQ(Events("level"), 0);
    // Two frames pass before the scene and the physics world are inspected, so a removal that
    // waits for the end of a frame has taken effect.
    Frames(2);
    EXPECT_EQ(Root("Level_6"), nullptr);
    // Counts the bodies of the whole physics world, so a half-built level may not leave a single
    // collider behind.
    EXPECT_EQ(engine.GetSystem<engine::PhysicsWorld>()->BodyCount(), 0);
}

// Keeps a valid tee and hole next to the record under test; without them the missing markers would
// be a second reason to refuse.
json WithRecord(json r) { return json::array({Record("StartPoint", -10, 0.2f, 1), Record("Hole", 10, 0, 2), r}); }

json Named(const std::string& prefab) { return WithRecord(Record(prefab, 0, 0)); }

// A map item "Piece" carrying one component record, placed once in the level.
void PlacePiece(Loader& t, json component) {
    json piece = Marker("Piece", 0);
    piece["components"].push_back(std::move(component));
    t.Write("MapItems/Piece", Template(piece));
    // The record names the item by its file name below MapItems, without folder or extension. Only
    // the data file is replaced; the valid template of level 6 stays.
    t.WriteData(6, Named("Piece"));
}

json Shape(json fields) {
    // The type is set here so that each case lists just the fields it is about.
    fields["type"] = "SpriteShape";
    return fields;
}

// Two triangles joined at a crossing point in the middle: a bow tie.
const json BOW_TIE = json::array({{-1, -1}, {1, 1}, {1, -1}, {-1, 1}});

// The function at the end names each case after its first field, so a failure reads as NoTemplate
// or BrokenLevel's other names instead of an index.
INSTANTIATE_TEST_SUITE_P(
    Levels, Refuses,
    ::testing::Values(
        BrokenLevel{"NoTemplate", [](Loader& t) { std::filesystem::remove(t.assets / "Map/Level_6.json"); }, "Map/Level_6"},
        BrokenLevel{"NoDataFile", [](Loader& t) { std::filesystem::remove(t.assets / "Map/Level_json_6.json"); },
                    "Map/Level_json_6"},
        BrokenLevel{"MalformedJson", [](Loader& t) { t.Write("Map/Level_json_6", std::string("{\"dynamicObjectDatas\": [")); },
                    "Level_json_6"},
        BrokenLevel{"WrongType",
                    [](Loader& t) {
                        json r = Record("Plain", 0, 0);
                        // A number where text is expected, in a record that is otherwise valid.
                        r["prefabName"] = 7;
                        t.WriteData(6, WithRecord(r));
                    },
                    "prefabName"},
        BrokenLevel{"AbsurdNumber",
                    [](Loader& t) {
                        json r = Record("Plain", 0, 0);
                        // 1e30 is valid JSON and still fits a float, whose limit is about 3.4e38.
                        // A test for infinity would let it pass, so the loader needs a range
                        // check.
                        r["localPosition"]["x"] = 1e30;
                        t.WriteData(6, WithRecord(r));
                    },
                    "localPosition"},
        BrokenLevel{"UnknownPrefab", [](Loader& t) { t.WriteData(6, Named("NoSuchThing")); }, "NoSuchThing"},
        BrokenLevel{"EmptyPrefab", [](Loader& t) { t.WriteData(6, Named("")); }, "prefabName"},
        BrokenLevel{"PrefabLeavesMapItems", [](Loader& t) { t.WriteData(6, Named("../Map/Level_6")); }, "prefabName"},
        BrokenLevel{"AbsolutePrefab", [](Loader& t) { t.WriteData(6, Named("/etc/passwd")); }, "prefabName"},
        BrokenLevel{"BackslashPrefab", [](Loader& t) { t.WriteData(6, Named("a\\b")); }, "prefabName"},
        BrokenLevel{"ColonPrefab", [](Loader& t) { t.WriteData(6, Named("c:Rock")); }, "prefabName"},
        BrokenLevel{"NulPrefab", [](Loader& t) { t.WriteData(6, Named(std::string("Pl\0ain", 6))); }, "prefabName"},
        BrokenLevel{"NoLevelDynamicObject", [](Loader& t) { t.WriteData(6, Named("Plain")); }, "LevelDynamicObject"},
        BrokenLevel{"TooFewChildTransforms",
                    [](Loader& t) {
                        json r = Record("Triple", 0, 0);
                        // Four vectors make one full child and a third of the next, while Triple's
                        // three children need 3 x 3 = 9.
                        r["childTranformInfos"] = json::array({Vec(0, 0), Vec(1, 1, 1), Vec(0, 0), Vec(0, 0)});
                        t.WriteData(6, WithRecord(r));
                    },
                    "childTranformInfos"},
        BrokenLevel{"WindDirectionOutsideItsValues", [](Loader& t) { t.WriteLevel(6, 3, 1); }, "windDirectionType"},
        BrokenLevel{"WindPowerOutsideItsValues", [](Loader& t) { t.WriteLevel(6, 2, -1); }, "windPower"},
        // What drawing reads is read when the level is built, not frames later.
        BrokenLevel{"ShapeKindNotText", [](Loader& t) { PlacePiece(t, Shape({{"shape", true}})); }, "'shape'"},
        BrokenLevel{"StyleNotText", [](Loader& t) { PlacePiece(t, Shape({{"shape", "box"}, {"style", 3}})); }, "'style'"},
        BrokenLevel{"ColourRoleUnknown", [](Loader& t) { PlacePiece(t, Shape({{"shape", "box"}, {"color", "lava"}})); },
                    "lava"},
        BrokenLevel{"ShapeFieldMisspelt", [](Loader& t) { PlacePiece(t, Shape({{"shape", "box"}, {"colour", "ground"}})); },
                    "colour"},
        BrokenLevel{"ShapeOutlineCrossesItself",
                    [](Loader& t) { PlacePiece(t, Shape({{"shape", "polygon"}, {"points", BOW_TIE}})); }, "crosses itself"},
        BrokenLevel{"ColliderOutlineCrossesItself",
                    [](Loader& t) { PlacePiece(t, {{"type", "PolygonCollider2D"}, {"points", BOW_TIE}}); }, "crosses itself"},
        BrokenLevel{"DataNestedTooDeep",
                    [](Loader& t) { t.Write("Map/Level_json_6", std::string(100000, '[') + std::string(100000, ']')); },
                    "nested deeper"},
        BrokenLevel{"NoTee", [](Loader& t) { t.WriteData(6, json::array({Record("Hole", 10, 0, 2)})); }, "tee"},
        BrokenLevel{"NoHole", [](Loader& t) { t.WriteData(6, json::array({Record("StartPoint", -10, 0.2f, 1)})); },
                    "hole"}),
    [](const ::testing::TestParamInfo<BrokenLevel>& info) { return std::string(info.param.name); });

TEST_F(Loader, ARecordWithoutChildTransformsLoads) {
    WriteLevel(7);
    // No record here has a list of child transforms, so the loader may not compare a missing list
    // with the nine vectors Triple would need.
    WriteData(7, json::array({Record("StartPoint", -10, 0.2f, 1), Record("Hole", 10, 0, 2), Record("Triple", 3, 0)}));
    EXPECT_TRUE(Load(7)) << loader->LastError();
}

}  // namespace
