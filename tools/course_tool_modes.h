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
/// Follows one shot on the bare course and in the play scene.
int Trace(const std::string& assets, int level, engine::Vec2 impulse);
int Solve(const std::string& assets, const std::vector<int>& levels, const std::string& out, int grid);
/// Random drags on each level: the longest waits a player meets.
int Sweep(const std::string& assets, const std::vector<int>& levels, int drags, uint64_t seed);

}  // namespace course
