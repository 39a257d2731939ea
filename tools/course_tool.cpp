// The course tool: writes the first chapter's templates and level data files from their
// designs, generates the other chapters' courses from the chapter plan, re-saves a level's data file from the built level, draws a level to a PNG for
// a look, and searches the launch impulses that hole the ball.
//
//   course_tool write   [--assets DIR]               templates and data files of chapter 0
//   course_tool generate CHAPTER [--seed N]         the chapter's ten courses, each tuned to its difficulty
//   course_tool resave  LEVEL [--assets DIR]         data file from the built level
//   course_tool preview LEVEL FILE.png [--assets DIR]
//   course_tool solve   LEVEL... [--out FILE]         winning impulses, confirmed in the play scene
//   course_tool measure LEVEL... [--out FILE]         ease and winning patch on the fixed lattice of drags
//   course_tool shot    LEVEL FX FY                  follows one launch impulse
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "tools/course_generator.h"
#include "tools/course_tool_modes.h"
#include "tools/course_writer.h"

#ifndef FLICKMOOR_ASSETS_DIR
#define FLICKMOOR_ASSETS_DIR "assets"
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
    generate->add_option("chapter", chapter, "Chapter, 1-15")->required()->check(CLI::Range(1, 15));
    generate->add_option("--seed", seed, "The same seed writes the same files");
    int workers = 4;
    generate->add_option("--workers", workers, "Levels measured at once, each in its own process")->check(CLI::Range(1, 16));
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
    auto* measure = app.add_subcommand("measure", "Ease and winning patch of levels on the fixed lattice of drags");
    measure->add_option("levels", levels)->required();
    measure->add_option("--out", out, "Write the figures here (JSON)");
    float fx = 0, fy = 0;
    auto* shot = app.add_subcommand("shot", "Follow one launch impulse on a level");
    shot->add_option("level", level)->required();
    shot->add_option("fx", fx)->required();
    shot->add_option("fy", fy)->required();
    CLI11_PARSE(app, argc, argv);

    if (*write) return course::WriteChapter0(assets);
    if (*generate) return course::Generate(assets, chapter, seed, workers);
    if (*resave) return course::Resave(assets, level);
    if (*preview) return course::Preview(assets, level, png);
    if (*shot) return course::Trace(assets, level, {fx, fy});
    if (*measure) return course::Measure(assets, levels, out);
    if (*solve) return course::Solve(assets, levels, out, grid);
    return 2;
}
