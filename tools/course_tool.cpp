// The course tool: writes the first chapter's templates and level data files from their
// designs, generates the other chapters' courses from the chapter plan, re-saves a level's
// data file from the built level, draws a level to a PNG for a look, and measures each
// level's difficulty and winning drag.
//
//   course_tool write   [--assets DIR]               templates and data files of chapter 0
//   course_tool generate CHAPTER [--seed N]         the chapter's ten courses, each tuned to its difficulty
//   course_tool resave  LEVEL [--assets DIR]         data file from the built level
//   course_tool preview LEVEL FILE.png [--assets DIR]
//   course_tool sheet   CHAPTER FILE.png             the chapter's ten courses on one sheet
//   course_tool sheets                               docs/levels/chapter_N.png of every chapter
//   course_tool solve   LEVEL...|all [--jobs N]       ease, patch and winning script of each level
//   course_tool report                               the difficulty table and plot from the stored table
//   course_tool shot    LEVEL FX FY                  follows one launch impulse
//   course_tool sweep   [LEVEL...] [--drags N] [--seed S]   how long random drags keep a player waiting
#include <cstdio>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "tools/course_generator.h"
#include "tools/course_tool_modes.h"
#include "tools/course_writer.h"

#ifndef FLICKMOOR_ASSETS_DIR
#define FLICKMOOR_ASSETS_DIR "assets"
#endif
#ifndef FLICKMOOR_SOURCE_DIR
#define FLICKMOOR_SOURCE_DIR "."
#endif

int main(int argc, char** argv) {
    CLI::App app{"Flickmoor course tool"};
    app.require_subcommand(1);
    std::string assets = FLICKMOOR_ASSETS_DIR;
    app.add_option("--assets", assets, "Packaged resources folder");

    auto* write = app.add_subcommand("write", "Write chapter 0's templates and level data files");
    int level = 0;
    int chapter = 0;
    std::uint64_t seed = 1;
    auto* generate = app.add_subcommand("generate", "Generate a chapter's courses from the chapter plan");
    generate->add_option("chapter", chapter, "Chapter, 0-15 (0: the drawn courses, their greens tuned)")->required()->check(CLI::Range(0, 15));
    generate->add_option("--seed", seed, "The same seed writes the same files");
    int workers = 4;
    generate->add_option("--workers", workers, "Levels measured at once, each in its own process")->check(CLI::Range(1, 16));
    std::vector<int> onlyLevels;
    generate->add_option("--levels", onlyLevels, "Only these levels of the chapter (0-9), drawn again with the seed")->check(CLI::Range(0, 9));
    auto* resave = app.add_subcommand("resave", "Re-save a level's data file from the built level");
    resave->add_option("level", level, "Level data number")->required();
    std::string png;
    auto* preview = app.add_subcommand("preview", "Draw a built level to a PNG");
    preview->add_option("level", level)->required();
    preview->add_option("file", png)->required();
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
    std::vector<int> sweepLevels{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    int drags = 200;
    uint64_t sweepSeed = 1;
    auto* sweep = app.add_subcommand("sweep", "Random drags on levels: the longest waits to a result and after the ball stops");
    sweep->add_option("levels", sweepLevels, "Level data numbers (default 0-9)");
    sweep->add_option("--drags", drags, "Drags per level");
    sweep->add_option("--seed", sweepSeed, "Seed of the drags");
    float cx = 960, cy = 540, half = 960, step = 24;
    auto* scan = app.add_subcommand("scan", "Draw which releases win around a point of a 1920x1080 screen");
    scan->add_option("level", level)->required();
    scan->add_option("--x", cx, "Centre, screen pixels");
    scan->add_option("--y", cy, "Centre, screen pixels");
    scan->add_option("--half", half, "Half the square's side, pixels");
    scan->add_option("--step", step, "Pixels between releases");
    CLI11_PARSE(app, argc, argv);

    if (*write) return course::WriteChapter0(assets);
    if (*generate) return course::Generate(assets, chapter, seed, workers, onlyLevels);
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
    if (*scan) return course::Scan(assets, level, {cx, cy}, half, step);
    if (*sweep) return course::Sweep(assets, sweepLevels, drags, sweepSeed);
    return 2;
}
