// The winnability search over the fixed grid of drags, and the one-shot trace.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "game/ball/ball.h"
#include "game/ball/shot_flight.h"
#include "game/core/e.h"
#include "game/scenes/bare_course.h"
#include "game/scenes/script_replay.h"
#include "game/scenes/shot_replay.h"
#include "tools/course_tool_modes.h"
#include "tools/difficulty.h"
#include "tools/difficulty_report.h"
#include "tools/forked_jobs.h"
#include "tools/shot_world.h"
#include "tools/sure_drags.h"

namespace course {

namespace fs = std::filesystem;

namespace {

// The surest drags tried, in order, until one wins in play as well.
constexpr int CANDIDATES = 6;

// What solving one level yields. A worker fills it and its caller gets it back as JSON text.
// Unless the level could not be built, `row` is filled even when `ok` is false, so the measured
// ease survives a failed search for a drag.
struct Solved {
    bool ok = false;
    std::string error;
    LevelEase row;
    double flightSeconds = 0;
    int flights = 0;
    double wallSeconds = 0;
};

// The row passes through the table's own ToJson as a table of one level, and that one entry is
// taken out again, so it has the same fields as in the stored file. Solve wraps it back into a
// table for ParseDifficulty.
nlohmann::json ToJson(const Solved& s) {
    return {{"ok", s.ok}, {"error", s.error}, {"row", ToJson(std::vector<LevelEase>{s.row})["levels"][0]},
            {"flightSeconds", s.flightSeconds}, {"flights", s.flights}, {"wallSeconds", s.wallSeconds}};
}

/// True when the run's ball was holed by its first and only shot.
bool WonWithFirstBall(const std::vector<std::string>& trace) {
    // Shots are counted because a run that misses and then wins with a later ball also logs a Win;
    // such a run must not prove the drag.
    int shots = 0;
    bool won = false, lost = false, failed = false;
    for (const std::string& line : trace) {
        // Parsing without exceptions: a line that isn't JSON is skipped and does not end the
        // check.
        const auto e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_discarded()) continue;
        const std::string event = e.value("event", "");
        if (event == "shot") ++shots;
        if (event == "error") failed = true;
        if (event == "ball" && e.value("value", "") == "Win") won = true;
        if (event == "ball" && e.value("value", "") == "Dead") lost = true;
    }
    return shots == 1 && won && !lost && !failed;
}

Solved SolveLevel(const std::string& assets, int chapter, int level) {
    const auto started = std::chrono::steady_clock::now();
    Solved out;
    const int number = chapter * 10 + level;
    Ease ease;
    std::vector<SureDrag> sure;  // drags whose square wins on the bare course
    {
        // The world lives only in this block, so it is gone before the play runs below start;
        // `ease` and `sure` are what outlives it.
        ShotWorld world(assets, number);
        if (!world.ok) {
            out.error = "cannot be built";
            return out;
        }
        ease = MeasureEase(world);
        sure = SureDrags(world, ease, CANDIDATES);
    }
    out.flightSeconds = ease.flightSeconds;
    out.flights = ease.flights;
    for (const SureDrag& candidate : sure) {
        const engine::Vec2 drag = candidate.drag;
        // The process id keeps workers, and other runs of the tool, out of each other's folders.
        // The candidates of one level share this path, so it is emptied before each run and none
        // starts with data left by the one before.
        const fs::path dir = fs::temp_directory_path() / ("flickmoor-solve-" + std::to_string(number) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        game::LevelScript run;
        run.assetsDir = assets;
        run.dataDir = dir.string();
        run.chapter = chapter;
        run.level = level;
        std::ostringstream script;
        for (const auto& action : WinningScript(drag)) script << action.dump() << "\n";
        run.script = script.str();
        // Five seconds more than the longest flight, so the time around the shot does not eat into
        // the flight's own limit.
        run.seconds = 3.0 + ShotWorld::MAX_FLIGHT + 2.0;
        const game::ScriptRun played = game::RunLevelScript(run);
        fs::remove_all(dir);
        // The exit code alone does not prove a win, so the trace must show it too. The first
        // candidate to pass ends the search, which makes the order of `sure` the order of
        // preference.
        if (played.exitCode == 0 && WonWithFirstBall(played.trace)) {
            out.ok = true;
            out.row = ToLevelEase(chapter, level, ease, drag);
            out.row.clearPixels = candidate.clearPixels;
            break;
        }
        spdlog::info("level {}: drag ({:.3f}, {:.3f}) wins on the bare course but not in play", number, drag.x, drag.y);
    }
    if (!out.ok) {
        // The measured ease is kept, with a zero drag and no clear square to show that no drag was
        // proved.
        out.row = ToLevelEase(chapter, level, ease, {});
        out.row.clearPixels = 0;
        out.error = sure.empty() ? "no drag wins with a clear square around it" : "no sure drag wins in play";
    }
    out.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return out;
}

// A file that can't be opened gives an empty string and no error, so callers learn of it only from
// what the parser makes of the text.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Creates the parent folder first, since opening a stream does not; a bare file name has none to
// create.
bool Write(const fs::path& file, const std::string& text) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) spdlog::error("cannot write {}", file.string());
    return static_cast<bool>(out);
}

}  // namespace

// A level counts only when both its template and its data file are there. The numbers come out
// ascending, and the `sheets` command relies on that: it drops repeated chapters by comparing with
// the last one only.
std::vector<int> ExistingLevels(const std::string& assets) {
    std::vector<int> out;
    for (int n = 0; n < 160; ++n)
        if (fs::exists(fs::path(assets) / "Map" / ("Level_" + std::to_string(n) + ".json")) &&
            fs::exists(fs::path(assets) / "Map" / ("Level_json_" + std::to_string(n) + ".json")))
            out.push_back(n);
    return out;
}

int Report(const std::string& dataFile, const std::string& docsDir) {
    std::string error;
    const std::vector<LevelEase> rows = ParseDifficulty(ReadFile(dataFile), &error);
    if (rows.empty()) {
        spdlog::error("{}: {}", dataFile, error.empty() ? "no levels" : error);
        return 1;
    }
    return WriteDifficultyReport(rows, docsDir) ? 0 : 1;
}

int Solve(const std::string& assets, const std::vector<int>& levels, const SolveOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    const int jobs = std::max(1, options.jobs);
    // The job gets an index into `levels`, and its result is read back below under the same index.
    // Only the returned string carries the outcome to the parent.
    const std::vector<std::string> results = RunForked(static_cast<int>(levels.size()), jobs, [&](int k) {
        const int number = levels[static_cast<std::size_t>(k)];
        // Splits the number as SolveLevel joins it: 37 is chapter 3, level 7, and 3 * 10 + 7 gives
        // 37 again.
        const Solved s = SolveLevel(assets, number / 10, number % 10);
        std::printf("level %d (#%d): %s%s%d of %d drags win, patch %d drags (%dx%d px), clear ±%d px, drag (%.3f, %.3f) [%.1f s]\n",
                    number, number + 1, s.ok ? "" : s.error.c_str(), s.ok ? "" : "; ", s.row.wins, s.row.usable,
                    s.row.patchCells, s.row.patchWidth, s.row.patchHeight, s.row.clearPixels, s.row.centre.x, s.row.centre.y,
                    s.wallSeconds);
        // Sends the line out at once; a piped stdout is buffered, and progress would otherwise
        // show late.
        std::fflush(stdout);
        return ToJson(s).dump();
    });

    std::string error;
    // The stored table is the starting point, so solving a few levels keeps the rows of all the
    // others.
    std::vector<LevelEase> rows = ParseDifficulty(ReadFile(options.dataFile), &error);
    double flightSeconds = 0, busySeconds = 0;
    int failures = 0;
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const int number = levels[k];
        const auto j = nlohmann::json::parse(results[k], nullptr, false);
        if (j.is_discarded()) {
            spdlog::error("level {}: its worker gave no result", number);
            ++failures;
            // Without a result, the level's earlier row, if there is one, stays in the table.
            continue;
        }
        flightSeconds += j.value("flightSeconds", 0.0);
        busySeconds += j.value("wallSeconds", 0.0);
        if (!j.value("ok", false)) {
            // Kept in the table all the same: its bounds and its script then fail where they are checked.
            spdlog::error("level {}: {}", number, j.value("error", std::string()));
            ++failures;
        }
        std::vector<LevelEase> parsed = ParseDifficulty(nlohmann::json{{"grid", {{"step", DragGrid::STEP}}}, {"levels", {j["row"]}}}.dump());
        if (parsed.empty()) continue;
        // The old row goes before the new one is added, so a level has one row even if it was
        // named twice; the last result then stands. Appending breaks the order, which the sort
        // after the loop restores.
        std::erase_if(rows, [&](const LevelEase& r) { return r.Number() == number; });
        rows.push_back(parsed.front());
    }
    std::sort(rows.begin(), rows.end(), [](const LevelEase& a, const LevelEase& b) { return a.Number() < b.Number(); });
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The rate divides by the workers' summed time, not by the elapsed time: 600 flight seconds
    // from two workers busy for 10 s each give 30. The check avoids a division by zero when no
    // worker reported any time.
    std::printf("%zu levels in %.1f s on %d workers; %.0f flight seconds, %.0f per wall second per worker\n", levels.size(), wall, jobs,
                flightSeconds, busySeconds > 0 ? flightSeconds / busySeconds : 0.0);

    bool written = Write(options.dataFile, ToJson(rows).dump(1) + "\n");
    std::string scripts;
    // Goes over the whole table, not just the levels solved now, because the scripts file is
    // rewritten from nothing. The ordered JSON keeps the keys as listed here.
    for (const LevelEase& r : rows)
        scripts += nlohmann::ordered_json{{"chapter", r.chapter}, {"level", r.level}, {"script", WinningScript(r.centre)}}.dump() + "\n";
    // Write stands before `&& written` so that it still runs when an earlier write failed; the
    // report below does the same.
    written = Write(options.scriptsFile, scripts) && written;
    if (!options.docsDir.empty()) written = WriteDifficultyReport(rows, options.docsDir) && written;
    // Unmet bounds are only printed; they don't change the exit code.
    for (const std::string& problem : CurveProblems(rows)) std::printf("bound not met: %s\n", problem.c_str());
    return failures || !written ? 1 : 0;
}

// Follows the same impulse twice, on the bare course and then in the play scene, so that the two
// paths can be compared. The exit code depends on the play scene's outcome, unless the course
// can't be built.
int Trace(const std::string& assets, int level, engine::Vec2 impulse) {
    auto print = [](int frame, const game::Ball& ball) {
        // Prints every sixth frame, starting with frame 0 if it is reported, to keep the path
        // short.
        if (frame % 6 != 0) return;
        const engine::Vec3 p = ball.GetTransform().Position();
        std::printf("  %5.2f s  (%7.3f, %7.3f)\n", static_cast<float>(frame) * game::SHOT_FRAME, p.x, p.y);
    };
    game::ShotFlight bare;
    {
        game::BareCourse course(assets, level);
        if (!course.Ok()) {
            spdlog::error("{}", course.Error());
            return 1;
        }
        bare = course.Shoot(impulse, ShotWorld::MAX_FLIGHT, print);
    }
    std::printf("bare course: %s after %.2f s (frame %d)\n", game::Name(bare.outcome), bare.Seconds(), bare.frames);
    const auto dir = std::filesystem::temp_directory_path() / ("flickmoor-shot-" + std::to_string(level));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::printf("play scene:\n");
    game::ShotReplay replay = game::ReplayShot(assets, dir.string(), 0, level, impulse, ShotWorld::MAX_FLIGHT, 1.0f, print);
    std::filesystem::remove_all(dir);
    std::printf("play scene: %s after %.2f s (frame %d)%s%s\n", game::Name(replay.outcome), replay.flightSeconds,
                replay.flightFrames, replay.error.empty() ? "" : ": ", replay.error.c_str());
    // A plain text search; the quotes in the pattern keep longer words that merely contain "ball"
    // from matching.
    for (const std::string& line : replay.trace)
        if (line.find("\"ball\"") != std::string::npos || line.find("\"balls\"") != std::string::npos) std::printf("  %s\n", line.c_str());
    return replay.outcome == game::E::BallState::Win ? 0 : 1;
}

}  // namespace course
