#pragma once
// The course tool's shared set-up: an engine with the course layers, physics and records,
// on one assets root, in which levels are built.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/resources/result.h"
#include "game/level/dynamic_object_data.h"

namespace engine {
class GameObject;
class Resources;
class Scene;
}  // namespace engine

namespace course {

struct CourseWorld {
    explicit CourseWorld(const std::string& assets);
    engine::Engine engine;
    engine::Resources* resources = nullptr;
    engine::Scene& Scene();
    /// Instantiates "Map/Level_<number>" and places the records (null: the level's own file).
    engine::Result<engine::GameObject*> BuildLevel(int number, const game::DynamicObjectDatas* datas);
};

int Preview(const std::string& assets, int level, const std::string& png);
/// A chapter's ten courses on one sheet.
int ContactSheet(const std::string& assets, int chapter, const std::string& png);
/// Follows one shot on the bare course and in the play scene.
int Trace(const std::string& assets, int level, engine::Vec2 impulse);
struct SolveOptions {
    std::string dataFile;     // the difficulty table, updated for the levels solved
    std::string scriptsFile;  // the winning scripts, one line per level of the table
    std::string docsDir;      // where the table and its plot are written (empty: not)
    int jobs = 4;             // worker processes
};
/// The data numbers of the levels whose template and data file exist, in order.
std::vector<int> ExistingLevels(const std::string& assets);
/// Rewrites the difficulty table's page and plot into `docsDir` from `dataFile`.
int Report(const std::string& dataFile, const std::string& docsDir);
/// Measures each level's ease and patch and finds the drag its winning script plays.
int Solve(const std::string& assets, const std::vector<int>& levels, const SolveOptions& options);
/// Random drags on each level: the longest waits a player meets.
int Sweep(const std::string& assets, const std::vector<int>& levels, int drags, uint64_t seed);
/// A map of which releases win around `centre` (screen pixels at 1920x1080), `step` apart.
int Scan(const std::string& assets, int level, engine::Vec2 centre, float half, float step);

}  // namespace course
