/*
 * Checks how a level's placement records are read from JSON, written back and built from live
 * transforms. Most tests start from one valid record text made by `Record`, change a small piece
 * of it and pass it to `ParseDynamicObjectDatas`, which gives either the records or an error
 * naming the file. The optional child list runs through the tests as a flat row of vectors, three
 * to a child: position, scale, rotation. The last test creates objects in a scene and checks that
 * the constructor packs their transforms in that same order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/level/dynamic_object_data.h"

using namespace game;
using engine::Vec3;

namespace {

// `prefab` is raw JSON and brings its own quotes, so a test can also pass a bare number. `extra`
// lands inside the record after its last member and therefore has to start with a comma.
std::string Record(const std::string& extra, const std::string& prefab = "\"Rock\"") {
    return R"({"dynamicObjectDatas": [{"objectType": 0, "prefabName": )" + prefab +
           R"(, "localPosition": {"x": 1, "y": 2, "z": 0}, "localScale": {"x": 1, "y": 1, "z": 1},
              "localEulerAngles": {"x": 0, "y": 0, "z": 15})" + extra + "}]}";
}

TEST(LevelData, ReadsTheRecordShape) {
    auto r = ParseDynamicObjectDatas(Record(R"(, "childTranformInfos": [{"x": 0, "y": 1, "z": 0}, {"x": 2, "y": 2, "z": 1},
        {"x": 0, "y": 0, "z": 90}])"), "Map/Level_json_0");
    ASSERT_TRUE(r) << r.Error();
    ASSERT_EQ(r->dynamicObjectDatas.size(), 1u);
    const DynamicObjectData& d = r->dynamicObjectDatas[0];
    EXPECT_EQ(d.objectType, E::DynamicObjectType::None);
    EXPECT_EQ(d.prefabName, "Rock");
    EXPECT_EQ(d.localPosition, (Vec3{1, 2, 0}));
    EXPECT_EQ(d.localEulerAngles.z, 15.0f);
    ASSERT_TRUE(d.childTranformInfos);
    // Three entries describe one child: position (0, 1, 0), scale (2, 2, 1) and a rotation of 90
    // about z.
    ASSERT_EQ(d.childTranformInfos->size(), 3u);
    EXPECT_EQ((*d.childTranformInfos)[1], (Vec3{2, 2, 1}));
    EXPECT_EQ((*d.childTranformInfos)[2].z, 90.0f);
}

// A missing list and a null one both read as no value, while `[]` reads as a list that is present
// but empty.
TEST(LevelData, ChildTransformsMayBeMissingEmptyOrNull) {
    auto missing = ParseDynamicObjectDatas(Record(""), "f");
    ASSERT_TRUE(missing) << missing.Error();
    EXPECT_FALSE(missing->dynamicObjectDatas[0].childTranformInfos);
    auto empty = ParseDynamicObjectDatas(Record(R"(, "childTranformInfos": [])"), "f");
    ASSERT_TRUE(empty) << empty.Error();
    ASSERT_TRUE(empty->dynamicObjectDatas[0].childTranformInfos);
    EXPECT_TRUE(empty->dynamicObjectDatas[0].childTranformInfos->empty());
    auto null = ParseDynamicObjectDatas(Record(R"(, "childTranformInfos": null)"), "f");
    ASSERT_TRUE(null) << null.Error();
    EXPECT_FALSE(null->dynamicObjectDatas[0].childTranformInfos);
}

TEST(LevelData, AnEmptyLevelIsValid) {
    auto r = ParseDynamicObjectDatas(R"({"dynamicObjectDatas": []})", "f");
    ASSERT_TRUE(r) << r.Error();
    EXPECT_TRUE(r->dynamicObjectDatas.empty());
}

// One refused input: `label` names the case in a failure message, and `reasonPart` is a piece of
// text the error has to contain.
struct BadData {
    std::string label;
    std::string text;
    std::string reasonPart;
};

TEST(LevelData, RefusesWhatWouldBreakTheLoaderWithOneClearError) {
    // Most cases spoil the valid record at one spot, so that only the fault under test can cause
    // the refusal. The number given to `replace` is the length of the text taken out, as 15 for
    // `"objectType": 0`, and has to change with it. The first `"x": 1` in the record is the one in
    // `localPosition`. In the last case entry 1 is at fault, because that is the scale of the
    // first child.
    const std::vector<BadData> cases = {
        {"malformed", R"({"dynamicObjectDatas": [)", "malformed JSON"},
        {"overflowing number", Record("").replace(Record("").find("\"x\": 1"), 6, "\"x\": 1e400"), "malformed JSON"},
        {"not an object", "[]", "JSON object"},
        {"no list", R"({"objects": []})", "'dynamicObjectDatas' is missing"},
        {"list of the wrong type", R"({"dynamicObjectDatas": {}})", "'dynamicObjectDatas'"},
        {"record not an object", R"({"dynamicObjectDatas": [3]})", "record 0"},
        {"type as text", Record("").replace(Record("").find("\"objectType\": 0"), 15, "\"objectType\": \"0\""), "'objectType'"},
        {"fractional type", Record("").replace(Record("").find("\"objectType\": 0"), 15, "\"objectType\": 1.5"), "'objectType'"},
        {"type beyond 32 bits", Record("").replace(Record("").find("\"objectType\": 0"), 15, "\"objectType\": 1e12"), "'objectType'"},
        {"name of the wrong type", Record("", "5"), "'prefabName' must be a text"},
        {"empty name", Record("", "\"\""), "'prefabName' is empty"},
        {"climbing name", Record("", "\"../Map/Level_0\""), ".."},
        {"absolute name", Record("", "\"/etc/passwd\""), "absolute"},
        {"backslash", Record("", "\"Trees\\\\Oak\""), "backslash"},
        {"colon", Record("", "\"C:Rock\""), "colon"},
        {"NUL", Record("", "\"Ro\\u0000ck\""), "NUL"},
        {"huge position", Record("").replace(Record("").find("\"x\": 1"), 6, "\"x\": 1e9"), "'localPosition'"},
        {"vector as a list", Record("").replace(Record("").find("{\"x\": 1, \"y\": 2, \"z\": 0}"), 24, "[1, 2, 0]"), "'localPosition'"},
        {"vector without y", Record("").replace(Record("").find("\"y\": 2, "), 8, ""), "'localPosition'"},
        {"zero scale", Record("").replace(Record("").find("\"localScale\": {\"x\": 1"), 21, "\"localScale\": {\"x\": 0"), "'localScale'"},
        {"missing rotation", R"({"dynamicObjectDatas": [{"objectType": 0, "prefabName": "Rock",
            "localPosition": {"x": 1, "y": 2}, "localScale": {"x": 1, "y": 1}}]})", "'localEulerAngles' is missing"},
        {"child list of the wrong type", Record(R"(, "childTranformInfos": {"x": 0})"), "'childTranformInfos'"},
        {"child entry not finite in range", Record(R"(, "childTranformInfos": [{"x": 1e30, "y": 0, "z": 0}])"), "entry 0"},
        {"child scale of zero", Record(R"(, "childTranformInfos": [{"x": 0, "y": 0}, {"x": 0, "y": 0}, {"x": 0, "y": 0}])"), "entry 1"},
    };
    for (const auto& c : cases) {
        auto r = ParseDynamicObjectDatas(c.text, "Map/Level_json_7");
        ASSERT_FALSE(r) << c.label;
        EXPECT_NE(r.Error().find(c.reasonPart), std::string::npos) << c.label << ": " << r.Error();
        // The file name passed in has to come back in each error, whatever the reason, so that the
        // broken file can be found.
        EXPECT_NE(r.Error().find("Map/Level_json_7"), std::string::npos) << c.label << ": " << r.Error();
    }
}

// What the log says while `run` runs.
template <typename F>
std::vector<std::string> LogLines(F run) {
    // Keeps the last 64 messages in memory. The default logger is shared by the whole process, so
    // the previous one is put back once `run` returns, and later tests log as before.
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
    auto previous = spdlog::default_logger();
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
    run();
    spdlog::set_default_logger(previous);
    return sink->last_formatted();
}

TEST(LevelData, MembersNoRecordHasAreIgnoredAndNamedInOneLogLine) {
    // Three records carry members of a newer tool, one twice over; the root one too.
    const std::string extra = R"(, "note": "by hand", "childTransformInfos": [])";
    std::string text = Record(extra);
    // Cuts out the record alone, braces included: the start skips the list's `[`, and the length
    // reaches to the `}` that stands before the closing `]`.
    const std::string record = text.substr(text.find("[{") + 1, text.rfind("}]") - text.find("[{"));
    // Goes in before the list's closing bracket. The first copy is unchanged; the second loses its
    // final brace so that `tint` can be added before the record is closed again.
    text.insert(text.rfind("]"), ", " + record + ", " + record.substr(0, record.size() - 1) + R"(, "tint": 3})");
    text.insert(1, R"("version": 2, )");
    // Starts as a failure, so the assertion below can pass only if the lambda really stored a
    // parse result.
    engine::Result<DynamicObjectDatas> r = engine::Result<DynamicObjectDatas>::Fail("not run");
    const auto log = LogLines([&] { r = ParseDynamicObjectDatas(text, "Map/Level_json_7"); });
    ASSERT_TRUE(r) << r.Error() << "\n" << text;
    ASSERT_EQ(r->dynamicObjectDatas.size(), 3u);
    EXPECT_EQ(r->dynamicObjectDatas[2].prefabName, "Rock");
    EXPECT_FALSE(r->dynamicObjectDatas[0].childTranformInfos) << "a misspelt member is not read as the real one";
    int naming = 0;
    for (const std::string& line : log) {
        // Only lines that name the file count. There must be exactly one, and it has to quote all
        // four unknown names, although `note` stands in three records.
        if (line.find("Map/Level_json_7") == std::string::npos) continue;
        ++naming;
        for (const char* name : {"note", "childTransformInfos", "tint", "version"})
            EXPECT_NE(line.find(std::string("'") + name + "'"), std::string::npos) << name << " in: " << line;
    }
    EXPECT_EQ(naming, 1);
}

// A whole number that matches no role reads as `None` and the record is kept. This is unlike a
// text, a fraction or 1e12, which the refusal test above expects to fail.
TEST(LevelData, TheTypeIsInformativeAndMayBeMissingOrNameNoRole) {
    struct Case {
        const char* name;
        std::string type;  // replaces "objectType": 0; empty: no member at all
        E::DynamicObjectType read;
    };
    const Case cases[] = {
        {"missing", "", E::DynamicObjectType::None},
        {"a role", R"("objectType": 2)", E::DynamicObjectType::CompletePoint},
        {"past the last role", R"("objectType": 9)", E::DynamicObjectType::None},
        {"negative", R"("objectType": -1)", E::DynamicObjectType::None},
    };
    for (const Case& c : cases) {
        std::string text = Record("");
        const std::size_t at = text.find("\"objectType\": 0");
        // With no member at all, 17 characters go instead of 15: the comma and space after it have
        // to leave too, or the record would no longer be valid JSON.
        text.replace(at, c.type.empty() ? 17 : 15, c.type);
        auto r = ParseDynamicObjectDatas(text, "f");
        ASSERT_TRUE(r) << c.name << ": " << r.Error() << "\n" << text;
        EXPECT_EQ(r->dynamicObjectDatas[0].objectType, c.read) << c.name;
    }
}

TEST(LevelData, WrittenFormReadsBackTheSame) {
    DynamicObjectDatas datas;
    datas.dynamicObjectDatas.push_back(DynamicObjectData(E::DynamicObjectType::StartPoint, "StartPoint", {-14, -3.78f, 0},
                                                         Vec3::One(), {}));
    DynamicObjectData tree(E::DynamicObjectType::None, "Tree", {2.5f, -4, 0}, {1.2f, 1.2f, 1}, {0, 0, 5});
    tree.childTranformInfos = std::vector<Vec3>{{0, 0, 0}, {1, 1.1f, 1}, {}, {0, 2.6f, 0}, {0.9f, 0.9f, 1}, {0, 0, 3}};
    datas.dynamicObjectDatas.push_back(tree);
    const std::string text = ToJson(datas).dump();
    // 2.6f widened to a double would print as 2.5999999046..., which does not contain this text,
    // so the check fails if floats are written through a plain widening.
    EXPECT_NE(text.find("\"y\":2.6"), std::string::npos) << "shortest float text: " << text;
    auto back = ParseDynamicObjectDatas(text, "f");
    ASSERT_TRUE(back) << back.Error();
    ASSERT_EQ(back->dynamicObjectDatas.size(), 2u);
    // No list has to stay no list on the way through the text, and not come back as an empty one.
    EXPECT_FALSE(back->dynamicObjectDatas[0].childTranformInfos);
    EXPECT_EQ(back->dynamicObjectDatas[1].childTranformInfos, tree.childTranformInfos);
    EXPECT_EQ(back->dynamicObjectDatas[1].localScale, tree.localScale);
    // Comparing the two JSON forms also covers the members not compared one by one above, such as
    // the type, name and position.
    EXPECT_EQ(ToJson(back.Value()), ToJson(datas));
}

TEST(AuthoringConstructor, StoresEachChildsPositionScaleRotationInOrder) {
    engine::Engine engine;
    // The child transforms have to belong to real objects, and those are created in the active
    // scene, so a scene is registered, loaded and activated first.
    engine.Scenes().Register("S", [](engine::Scene&) {});
    engine.Scenes().LoadScene("S");
    engine.Scenes().ActivatePending();
    engine::GameObject* root = engine.Scenes().ActiveScene()->CreateObject("Cloud");
    std::vector<engine::Transform*> childs;
    for (int i = 0; i < 3; ++i) {
        engine::Transform& t = root->CreateChild("Puff" + std::to_string(i))->GetTransform();
        // Position, scale and rotation each vary with i, so children stored in the wrong order
        // would show up below.
        t.SetLocalPosition({static_cast<float>(i), 0.5f, 0});
        t.SetLocalScale({1.0f + i, 1.0f + i, 1});
        t.SetLocalEulerAngles({0, 0, 10.0f * i});
        childs.push_back(&t);
    }
    DynamicObjectData d(E::DynamicObjectType::None, "Cloud", {3, 7, 0}, {2, 2, 1}, {0, 0, 0}, childs);
    EXPECT_EQ(d.prefabName, "Cloud");
    EXPECT_EQ(d.localPosition, (Vec3{3, 7, 0}));
    EXPECT_EQ(d.localScale, (Vec3{2, 2, 1}));
    ASSERT_TRUE(d.childTranformInfos);
    ASSERT_EQ(d.childTranformInfos->size(), 9u);
    // Child j fills entries 3j to 3j + 2. For j = 2 these are 6, 7 and 8: position (2, 0.5, 0),
    // scale (3, 3, 1), rotation (0, 0, 20).
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ((*d.childTranformInfos)[3 * j], (Vec3{static_cast<float>(j), 0.5f, 0})) << j;
        EXPECT_EQ((*d.childTranformInfos)[3 * j + 1], (Vec3{1.0f + j, 1.0f + j, 1})) << j;
        EXPECT_EQ((*d.childTranformInfos)[3 * j + 2], (Vec3{0, 0, 10.0f * j})) << j;
    }
    DynamicObjectData plain(E::DynamicObjectType::None, "Rock", {}, Vec3::One(), {});
    EXPECT_FALSE(plain.childTranformInfos);
    // An empty vector of children gives no list, just as leaving the argument out does. The parser
    // differs here: it keeps a written `[]` as a present, empty list.
    DynamicObjectData none(E::DynamicObjectType::None, "Rock", {}, Vec3::One(), {}, std::vector<engine::Transform*>{});
    EXPECT_FALSE(none.childTranformInfos);
}

}  // namespace
