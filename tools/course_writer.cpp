/*
 * Writes a course's JSON files into the assets tree and loads each level back. A design is
 * checked, turned into a level template and saved; a world then builds that template with the
 * design's placements, and the data file is collected from the objects built. A second world loads
 * the finished pair and looks for the tee and the hole. The functions that return a string give
 * the reason for a failure, empty meaning success, and writing a chapter stops at the first
 * reason.
 */
#include "tools/course_writer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <spdlog/spdlog.h>

#include "engine/core/game_object.h"
#include "engine/resources/object_template.h"
#include "game/level/golf_level_terrain_data.h"
#include "game/level/level_placement.h"
#include "game/level/level_records.h"
#include "game/level/level_tile_loader.h"
#include "tools/course_design.h"
#include "tools/course_tool_modes.h"
#include "tools/shot_world.h"

namespace course {

namespace fs = std::filesystem;

bool WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // Binary mode keeps the line ends as written, so the files come out the same on Windows as
    // elsewhere.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text << "\n";
    if (!out) {
        spdlog::error("cannot write {}", file.string());
        return false;
    }
    return true;
}

std::string WriteMapItems(const std::string& assets) {
    for (auto& [name, node] : BuildMapItems())
        if (!WriteFile(fs::path(assets) / "MapItems" / (name + ".json"), engine::TemplateFileJson(node).dump(1)))
            return "cannot write the object template " + name;
    return {};
}

std::string WriteLevel(const std::string& assets, const LevelDesign& d, std::size_t* objects) {
    std::string why = CheckDesign(d);
    if (!why.empty()) return why;
    const std::string n = std::to_string(d.number);
    if (!WriteFile(fs::path(assets) / "Map" / ("Level_" + n + ".json"), engine::TemplateFileJson(BuildLevelTemplate(d)).dump(1)))
        return "level " + n + ": cannot write its template";
    // The data file is written the way an author re-saves one: from the built level.
    game::DynamicObjectDatas collected;
    {
        // BuildLevel instantiates the template by its number, so the template has to be on disk by
        // now. The placements are passed in because null would read the level's own data file,
        // which is not written until below.
        CourseWorld world(assets);
        game::DynamicObjectDatas placements{DesignPlacements(d)};
        auto level = world.BuildLevel(d.number, &placements);
        if (!level) return level.Error();
        auto* terrain = level.Value()->GetComponent<game::GolfLevelTerrainData>();
        collected = game::CollectDynamicObjectDatas(*terrain->dynamicObjectsRoot.Get());
    }
    if (!WriteFile(fs::path(assets) / "Map" / ("Level_json_" + n + ".json"), game::ToJson(collected).dump(1)))
        return "level " + n + ": cannot write its data file";
    // Set before the load check, so the count is filled in even when that check fails.
    if (objects) *objects = collected.dynamicObjectDatas.size();
    return CheckLoads(assets, d.number);
}

std::string CheckLoads(const std::string& assets, int number) {
    ShotWorld world(assets, number);
    const std::string name = "level " + std::to_string(number) + ": ";
    if (!world.ok) return name + "the loader cannot build it";
    if (!world.loader->CurrentStartPoint()) return name + "the loader finds no tee";
    if (!world.loader->CurrentFinishPoint()) return name + "the loader finds no hole";
    return {};
}

int Resave(const std::string& assets, int number) {
    CourseWorld world(assets);
    // Null reads the level's current data file, the same one written over below. A level that does
    // not build returns 1 first and leaves that file as it was.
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

int WriteChapter0(const std::string& assets) {
    std::string why = WriteMapItems(assets);
    for (const LevelDesign& d : Chapter0Designs()) {
        // Also catches a failure of the map items, in which case no level is written. Levels
        // finished before a failure stay on disk.
        if (!why.empty()) break;
        std::size_t objects = 0;
        why = WriteLevel(assets, d, &objects);
        if (why.empty()) std::printf("level %d \"%s\": %zu objects\n", d.number, d.title.c_str(), objects);
    }
    if (why.empty()) return 0;
    spdlog::error("{}", why);
    return 1;
}

}  // namespace course
