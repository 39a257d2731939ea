#pragma once
// Writing a course: the object templates under "MapItems/", and a design's level template
// and level data file under "Map/", each level then built by the loader as the game builds
// it, so a course the game could not open never leaves the tool.
#include <cstddef>
#include <string>

namespace course {

struct LevelDesign;

/// Empty on success, else why not.
std::string WriteMapItems(const std::string& assets);
/// Checks the design, writes its two files and loads them back; empty on success, else why
/// not. `objects` gets the number of placed objects.
std::string WriteLevel(const std::string& assets, const LevelDesign& d, std::size_t* objects = nullptr);
/// Empty when the loader builds the level and finds its tee and its hole.
std::string CheckLoads(const std::string& assets, int number);

int WriteChapter0(const std::string& assets);
int Resave(const std::string& assets, int number);

}  // namespace course
