// The course tool: writes the first chapter's templates and level data files from their
// designs, re-saves a level's data file from the built level, draws a level to a PNG for
// a look, and searches the launch impulses that hole the ball.
//
//   course_tool write   [--assets DIR]               templates and data files of chapter 0
//   course_tool resave  LEVEL [--assets DIR]         data file from the built level
//   course_tool preview LEVEL FILE.png [--assets DIR]
//   course_tool solve   LEVEL... [--out FILE]         winning impulses, confirmed in the play scene
//   course_tool shot    LEVEL FX FY                  follows one launch impulse
//   course_tool sweep   [LEVEL...] [--drags N] [--seed S]   how long random drags keep a player waiting
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "game/level/course_layers.h"
#include "game/level/golf_level_terrain_data.h"
#include "game/level/level_placement.h"
#include "game/level/level_records.h"
#include "tools/course_design.h"
#include "tools/course_tool_modes.h"

#ifndef FLICKMOOR_ASSETS_DIR
#define FLICKMOOR_ASSETS_DIR "assets"
#endif

namespace course {

namespace fs = std::filesystem;

CourseWorld::CourseWorld(const std::string& assets) {
    game::DefineCourseLayers(engine.Layers());
    engine.AddSystem(std::make_unique<engine::PhysicsWorld>(engine));
    resources = &engine::Resources::Ensure(engine, assets);
    game::RegisterCourseRecords(resources->Registry());
    engine.Scenes().Register("Course", [](engine::Scene&) {});
    engine.Scenes().LoadScene("Course");
    engine.Scenes().ActivatePending();
}

engine::Scene& CourseWorld::Scene() { return *engine.Scenes().ActiveScene(); }

engine::Result<engine::GameObject*> CourseWorld::BuildLevel(int number, const game::DynamicObjectDatas* datas) {
    using R = engine::Result<engine::GameObject*>;
    auto level = resources->Instantiate("Map/Level_" + std::to_string(number), engine, Scene(), nullptr);
    if (!level) return level;
    auto* terrain = level.Value()->GetComponent<game::GolfLevelTerrainData>();
    engine::GameObject* root = terrain ? terrain->dynamicObjectsRoot.Get() : nullptr;
    if (!root) return R::Fail("level " + std::to_string(number) + ": no dynamic objects root");
    game::DynamicObjectDatas loaded;
    if (!datas) {
        const std::string path = "Map/Level_json_" + std::to_string(number);
        auto text = resources->LoadText(path);
        if (!text) return R::Fail(text.Error());
        auto parsed = game::ParseDynamicObjectDatas(text.Value(), path);
        if (!parsed) return R::Fail(parsed.Error());
        loaded = std::move(parsed.Value());
        datas = &loaded;
    }
    for (const auto& rec : datas->dynamicObjectDatas) {
        auto placed = game::PlaceDynamicObject(*resources, engine, *root, rec);
        if (!placed) return R::Fail(placed.Error());
    }
    return level;
}

namespace {

bool WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text << "\n";
    if (!out) {
        spdlog::error("cannot write {}", file.string());
        return false;
    }
    return true;
}

int Write(const std::string& assets) {
    for (auto& [name, node] : BuildMapItems())
        if (!WriteFile(fs::path(assets) / "MapItems" / (name + ".json"), engine::TemplateFileJson(node).dump(1))) return 1;
    for (const LevelDesign& d : Chapter0Designs()) {
        std::string why = CheckDesign(d);
        if (!why.empty()) {
            spdlog::error("{}", why);
            return 1;
        }
        const std::string n = std::to_string(d.number);
        if (!WriteFile(fs::path(assets) / "Map" / ("Level_" + n + ".json"), engine::TemplateFileJson(BuildLevelTemplate(d)).dump(1)))
            return 1;
        // The data file is written the way an author re-saves one: from the built level.
        CourseWorld world(assets);
        game::DynamicObjectDatas placements{DesignPlacements(d)};
        auto level = world.BuildLevel(d.number, &placements);
        if (!level) {
            spdlog::error("{}", level.Error());
            return 1;
        }
        auto* terrain = level.Value()->GetComponent<game::GolfLevelTerrainData>();
        auto datas = game::CollectDynamicObjectDatas(*terrain->dynamicObjectsRoot.Get());
        if (!WriteFile(fs::path(assets) / "Map" / ("Level_json_" + n + ".json"), game::ToJson(datas).dump(1))) return 1;
        std::printf("level %d \"%s\": %zu objects\n", d.number, d.title.c_str(), datas.dynamicObjectDatas.size());
    }
    return 0;
}

int Resave(const std::string& assets, int number) {
    CourseWorld world(assets);
    auto level = world.BuildLevel(number, nullptr);
    if (!level) {
        spdlog::error("{}", level.Error());
        return 1;
    }
    auto* terrain = level.Value()->GetComponent<game::GolfLevelTerrainData>();
    auto datas = game::CollectDynamicObjectDatas(*terrain->dynamicObjectsRoot.Get());
    const fs::path file = fs::path(assets) / "Map" / ("Level_json_" + std::to_string(number) + ".json");
    if (!WriteFile(file, game::ToJson(datas).dump(1))) return 1;
    std::printf("%s: %zu objects\n", file.string().c_str(), datas.dynamicObjectDatas.size());
    return 0;
}

}  // namespace

}  // namespace course

int main(int argc, char** argv) {
    CLI::App app{"Flickmoor course tool"};
    app.require_subcommand(1);
    std::string assets = FLICKMOOR_ASSETS_DIR;
    app.add_option("--assets", assets, "Packaged resources folder");

    auto* write = app.add_subcommand("write", "Write chapter 0's templates and level data files");
    int level = 0;
    auto* resave = app.add_subcommand("resave", "Re-save a level's data file from the built level");
    resave->add_option("level", level, "Level data number")->required();
    std::string png;
    auto* preview = app.add_subcommand("preview", "Draw a built level to a PNG");
    preview->add_option("level", level)->required();
    preview->add_option("file", png)->required();
    std::vector<int> levels;
    std::string out;
    int grid = 0;
    auto* solve = app.add_subcommand("solve", "Search launch impulses that hole the ball");
    solve->add_option("levels", levels)->required();
    solve->add_option("--out", out, "Write the winning shots here (JSON)");
    solve->add_option("--grid", grid, "Impulses per axis of the coarse search (0: the default)");
    float fx = 0, fy = 0;
    auto* shot = app.add_subcommand("shot", "Follow one launch impulse on a level");
    shot->add_option("level", level)->required();
    shot->add_option("fx", fx)->required();
    shot->add_option("fy", fy)->required();
    std::vector<int> sweepLevels{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    int drags = 200;
    uint64_t seed = 1;
    auto* sweep = app.add_subcommand("sweep", "Random drags on levels: the longest waits to a result and after the ball stops");
    sweep->add_option("levels", sweepLevels, "Level data numbers (default 0-9)");
    sweep->add_option("--drags", drags, "Drags per level");
    sweep->add_option("--seed", seed, "Seed of the drags");
    CLI11_PARSE(app, argc, argv);

    if (*write) return course::Write(assets);
    if (*resave) return course::Resave(assets, level);
    if (*preview) return course::Preview(assets, level, png);
    if (*shot) return course::Trace(assets, level, {fx, fy});
    if (*solve) return course::Solve(assets, levels, out, grid);
    if (*sweep) return course::Sweep(assets, sweepLevels, drags, seed);
    return 2;
}
