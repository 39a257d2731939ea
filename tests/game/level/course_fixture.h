/*
 * Gives level tests a throwaway resource folder and an engine that reads from it. The helper
 * functions build JSON for templates and level records; CourseTest writes the basic map items in
 * SetUp, before the engine is given the folder, then builds the scene. A test writes its level's
 * template and data file first and calls Load after that. Results are read through the loader, the
 * scene and the captured trace.
 */
#pragma once
// A small course world for tests: a folder of packaged resources written by the test (a
// few map items and levels of its own making), an engine set up for courses, and a scene
// with the play scene's loader and wind sign, optionally a ball on a flat green.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "game/level/course_world.h"
#include "game/level/level_tile_loader.h"
#include "game/scenes/main_game_course.h"

namespace course_fixture {

using json = nlohmann::ordered_json;

// In nlohmann::json a braced list of pairs that start with a text becomes an object, and other
// lists become arrays. Where a list of objects is meant, the helpers say json::array outright.
inline json Vec(float x, float y, float z = 0) { return {{"x", x}, {"y", y}, {"z", z}}; }

/// One record of a level data file.
inline json Record(const std::string& prefab, float x, float y, int objectType = 0) {
    return {{"objectType", objectType}, {"prefabName", prefab}, {"localPosition", Vec(x, y)},
            {"localScale", Vec(1, 1, 1)}, {"localEulerAngles", Vec(0, 0, 0)}};
}

// The envelope written around each template here; level data files are not templates and go
// without it.
inline json Template(json root) { return {{"format", "flickmoor.template"}, {"version", 1}, {"root", std::move(root)}}; }

// The LevelDynamicObject component stays at index 0 and `extra` follows it. WriteMapItems counts
// on this when it adds "childs" to the first component.
inline json Marker(const std::string& name, int objectType, json extra = json::array()) {
    json comps = json::array({{{"type", "LevelDynamicObject"}, {"objectType", objectType}, {"prefabName", name}}});
    for (auto& c : extra) comps.push_back(c);
    return {{"name", name}, {"components", comps}};
}

/// A box on a layer, solid or a trigger area, centred at (x, y).
inline json Area(const std::string& name, const std::string& layer, float x, float y, float w, float h, bool trigger) {
    return {{"name", name},
            {"layer", layer},
            {"transform", {{"localPosition", {x, y, 0}}}},
            {"components", json::array({{{"type", "BoxCollider2D"}, {"isTrigger", trigger}, {"size", {w, h}}}})}};
}

// Each test gets its own folder, engine and scene. The loader reads the files at Load, so levels
// can be written or broken after SetUp.
class CourseTest : public ::testing::Test {
public:  // the level-breaking cases of the tests reach in
    std::filesystem::path assets;
    engine::Engine engine;
    // Both pointers are set by the "Course" callback in SetUp and belong to the scene; the fixture
    // does not delete them.
    engine::Scene* scene = nullptr;
    game::LevelTileLoader* loader = nullptr;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        // Suite, test and process id together keep tests that run at the same time out of each
        // other's folders. Other characters became '_' because parameterised test names contain
        // '/', which would make nested folders.
        assets = std::filesystem::temp_directory_path() / ("flickmoor-course-" + name + "-" + std::to_string(::getpid()));
        // Clears what an earlier run that did not reach TearDown may have left under the same
        // name.
        std::filesystem::remove_all(assets);
        std::filesystem::create_directories(assets / "Map");
        std::filesystem::create_directories(assets / "MapItems");
        WriteMapItems();
        engine.SetHeadless(true);
        // Events() counts lines of the captured trace, so capturing has to be on before the first
        // load.
        engine.GetTrace().Capture(true);
        game::EnsureCourseWorld(engine, assets.string());
        engine.Scenes().Register("Course", [this](engine::Scene& s) {
            scene = &s;
            loader = game::BuildCourseObjects(s);
        });
        engine.Scenes().LoadScene("Course");
        engine.Scenes().ActivatePending();
    }
    void TearDown() override { std::filesystem::remove_all(assets); }

    // Writes the text unchanged, so malformed JSON can be stored too. `path` goes without its
    // extension, and its folder must exist, as a stream does not create folders. A literal text
    // needs std::string around it: it converts to json just as well, and the call would be
    // ambiguous.
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(assets / (path + ".json"), std::ios::trunc) << text;
    }
    void Write(const std::string& path, const json& j) { Write(path, j.dump(1)); }

    void WriteMapItems() {
        Write("MapItems/StartPoint", Template(Marker("StartPoint", 1, json::array({{{"type", "StartPoint"}}}))));
        json hole = Marker("Hole", 2, json::array({{{"type", "FinishPoint"}}}));
        // The cup is solid and lies below the hole's origin: centred at −0.5 and 0.2 high, it
        // spans −0.6 to −0.4.
        hole["children"] = json::array({Area("Cup", "Hole", 0, -0.5f, 0.6f, 0.2f, false)});
        Write("MapItems/Hole", Template(hole));
        Write("MapItems/CameraLeftBound", Template(Marker("CameraLeftBound", 3)));
        Write("MapItems/CameraRightBound", Template(Marker("CameraRightBound", 4)));
        // Three sub-parts whose transforms a placement may set.
        json triple = Marker("Triple", 0);
        // Paths relative to the object, in the order in which a record's transforms are applied. C
        // sits inside B, hence "B/C". With three vectors per part, a full set for this item is 9.
        triple["components"][0]["childs"] = json::array({"A", "B", "B/C"});
        triple["children"] = json::array({{{"name", "A"}, {"transform", {{"localPosition", {1, 0, 0}}}}},
                                          {{"name", "B"},
                                           {"transform", {{"localPosition", {2, 0, 0}}}},
                                           {"children", json::array({{{"name", "C"}}})}}});
        Write("MapItems/Triple", Template(triple));
        // Has no LevelDynamicObject on purpose: a test places it to see the loader refuse such an
        // item.
        Write("MapItems/Plain", Template(json{{"name", "Plain"}}));
    }

    /// Level `n`: flat ground along y = 0 from -30 to 30 (on "Terrain"), whatever `extra`
    /// adds, and a dynamic objects root holding `inside` (objects authored in the level).
    void WriteLevel(int n, int windDirection = 0, int windPower = 0, json extra = json::array(),
                    json inside = json::array()) {
        // The component refers to the terrain and the dynamic objects by name, so these names must
        // match the children added below.
        json root{{"name", "Level_" + std::to_string(n)},
                  {"components", json::array({{{"type", "GolfLevelTerrainData"},
                                               {"terrainRoot", "Terrain"},
                                               {"dynamicObjectsRoot", "DynamicObjects"},
                                               {"windDirectionType", windDirection},
                                               {"windPower", windPower}}})}};
        json children = json::array();
        children.push_back({{"name", "Terrain"},
                            {"layer", "Terrain"},
                            {"components", json::array({{{"type", "ChainCollider2D"},
                                                         {"friction", 0.9},
                                                         {"points", json::array({{-30, 0}, {30, 0}})}}})}});
        for (auto& e : extra) children.push_back(e);
        // Comes last, after the terrain and `extra`.
        children.push_back({{"name", "DynamicObjects"}, {"children", inside}});
        root["children"] = children;
        Write("Map/Level_" + std::to_string(n), Template(root));
    }
    void WriteData(int n, json records) {
        Write("Map/Level_json_" + std::to_string(n), json{{"dynamicObjectDatas", std::move(records)}});
    }
    /// A level with a tee at (-10, 0.2) and a hole at (10, 0) and nothing else.
    void WriteTeeAndHole(int n, int windDirection = 0, int windPower = 0, json extra = json::array()) {
        WriteLevel(n, windDirection, windPower, std::move(extra));
        WriteData(n, json::array({Record("StartPoint", -10, 0.2f, 1), Record("Hole", 10, 0, 2)}));
    }

    // The number is set before the call because LoadLevelTile takes it from the loader. False
    // means the level was refused, and LastError() tells why.
    bool Load(int n) {
        loader->levelNumber = n;
        return loader->LoadLevelTile();
    }
    // Steps of a fixed 1/60 second, so the result does not depend on the machine's speed.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60.0f);
    }
    // Counts since SetUp, not since the last load. The match is on the raw text, so it relies on
    // the trace writing "event" and its value without a space between them.
    int Events(const std::string& name) {
        int count = 0;
        for (const auto& line : engine.GetTrace().Lines())
            if (line.find("\"event\":\"" + name + "\"") != std::string::npos) ++count;
        return count;
    }
    engine::GameObject* Root(const std::string& name) const { return scene->Find(name); }
};

}  // namespace course_fixture
