// The course tool: writes the first chapter's templates and level data files from their
// designs, re-saves a level's data file from the built level, draws a level to a PNG for
// a look, and searches the launch impulses that hole the ball.
//
//   course_tool write   [--assets DIR]               templates and data files of chapter 0
//   course_tool resave  LEVEL [--assets DIR]         data file from the built level
//   course_tool preview LEVEL FILE.png [--assets DIR]
//   course_tool sheet   CHAPTER FILE.png             the chapter's ten courses on one sheet
//   course_tool sheets                               docs/levels/chapter_N.png of every chapter
//   course_tool solve   LEVEL...|all [--jobs N]       ease, patch and winning script of each level
//   course_tool report                               the difficulty table and plot from the stored table
//   course_tool shot    LEVEL FX FY                  follows one launch impulse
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
#ifndef FLICKMOOR_SOURCE_DIR
#define FLICKMOOR_SOURCE_DIR "."
#endif

namespace course {

namespace fs = std::filesystem;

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
    int chapter = 0;
    auto* sheet = app.add_subcommand("sheet", "Draw a chapter's ten courses on one contact sheet");
    sheet->add_option("chapter", chapter)->required();
    sheet->add_option("file", png)->required();
    auto* sheets = app.add_subcommand("sheets", "Draw the contact sheet of every chapter that has courses into --docs");
    std::vector<std::string> levelArgs;
    course::SolveOptions solveOptions;
    solveOptions.dataFile = FLICKMOOR_SOURCE_DIR "/tests/data/difficulty.json";
    solveOptions.scriptsFile = FLICKMOOR_SOURCE_DIR "/tests/data/winning_scripts.jsonl";
    solveOptions.docsDir = FLICKMOOR_SOURCE_DIR "/docs/levels";
    auto* solve = app.add_subcommand("solve", "Measure ease and patch on the grid of drags and find each level's winning drag");
    solve->add_option("levels", levelArgs, "Level data numbers, or all")->required();
    solve->add_option("--jobs", solveOptions.jobs, "Worker processes");
    solve->add_option("--data", solveOptions.dataFile, "The difficulty table (JSON), updated");
    solve->add_option("--scripts", solveOptions.scriptsFile, "The winning scripts (JSON lines), rewritten");
    solve->add_option("--docs", solveOptions.docsDir, "Where difficulty.md and difficulty.png go");
    auto* report = app.add_subcommand("report", "Write difficulty.md and difficulty.png from the stored table");
    for (CLI::App* c : {report, sheets}) c->add_option("--docs", solveOptions.docsDir, "Where the pages and pictures go");
    float fx = 0, fy = 0;
    auto* shot = app.add_subcommand("shot", "Follow one launch impulse on a level");
    shot->add_option("level", level)->required();
    shot->add_option("fx", fx)->required();
    shot->add_option("fy", fy)->required();
    CLI11_PARSE(app, argc, argv);

    if (*write) return course::Write(assets);
    if (*resave) return course::Resave(assets, level);
    if (*preview) return course::Preview(assets, level, png);
    if (*sheet) return course::ContactSheet(assets, chapter, png);
    if (*sheets) {
        int failures = 0;
        std::vector<int> chapters;
        for (int n : course::ExistingLevels(assets))
            if (chapters.empty() || chapters.back() != n / 10) chapters.push_back(n / 10);
        for (int c : chapters)
            failures += course::ContactSheet(assets, c, solveOptions.docsDir + "/chapter_" + std::to_string(c) + ".png") != 0;
        return failures ? 1 : 0;
    }
    if (*shot) return course::Trace(assets, level, {fx, fy});
    if (*solve) {
        std::vector<int> levels;
        for (const std::string& a : levelArgs) {
            if (a == "all") {
                for (int n : course::ExistingLevels(assets)) levels.push_back(n);
                continue;
            }
            try {
                levels.push_back(std::stoi(a));
            } catch (const std::exception&) {
                std::fprintf(stderr, "course_tool: not a level number: %s\n", a.c_str());
                return 2;
            }
        }
        return course::Solve(assets, levels, solveOptions);
    }
    if (*report) return course::Report(solveOptions.dataFile, solveOptions.docsDir);
    return 2;
}
