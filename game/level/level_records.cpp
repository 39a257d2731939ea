/*
 * Registers the factories that turn course template records into components. A factory adds its
 * component, reads and checks the record's fields, and postpones references to other objects
 * through LinkLater, because those objects may not exist yet. RegisterCourseRecords adds the
 * engine's own record types first, then the level's.
 */
#include "game/level/level_records.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/resources/engine_records.h"
#include "game/level/dynamic_object_data.h"
#include "game/level/finish_point.h"
#include "game/level/golf_level_terrain_data.h"
#include "game/level/level_dynamic_object.h"
#include "game/level/start_point.h"
#include "game/look/environment_palette.h"

namespace game {

namespace {

// Matches the 3 * 256 vectors a data record may hold, at three per child.
constexpr std::size_t MAX_CHILDS = 256;

// A reference to an object of the same instance, filled once the whole tree exists.
void LinkLater(engine::FactoryContext& ctx, const std::string& path, engine::Ref<engine::GameObject>& slot) {
    // The callback runs after this factory has returned, so the path and context are captured as
    // copies. slot is captured by reference and must stay at the same address until then.
    engine::GameObject* self = &ctx.object;
    std::string context = ctx.record.Context();
    ctx.build.Later([self, path, context, &slot](engine::TemplateBuild& b) {
        if (engine::GameObject* o = b.Resolve(*self, path, context)) slot = o;
    });
}

}  // namespace

void RegisterLevelRecords(engine::ComponentRegistry& registry) {
    registry.Register("GolfLevelTerrainData", [](engine::FactoryContext& ctx) {
        engine::RecordReader& r = ctx.record;
        auto* data = ctx.object.AddComponent<GolfLevelTerrainData>();
        data->windDirectionType = static_cast<E::WindDirectionType>(
            r.Int("windDirectionType", 0, 0, static_cast<int32_t>(E::WindDirectionType::Right)));
        data->windPower = static_cast<E::WindPower>(r.Int("windPower", 0, 0, static_cast<int32_t>(E::WindPower::Strong)));
        std::string terrain = r.String("terrainRoot", "", 256);
        std::string dynamic = r.RequireString("dynamicObjectsRoot", 256);
        // Nothing is linked for a refused record; the values cast above may be out of range at
        // this point.
        if (!r.Ok()) return;
        // The terrain path may be left out, which leaves terrainRoot null, while
        // dynamicObjectsRoot is required.
        if (!terrain.empty()) LinkLater(ctx, terrain, data->terrainRoot);
        LinkLater(ctx, dynamic, data->dynamicObjectsRoot);
    });
    registry.Register("LevelDynamicObject", [](engine::FactoryContext& ctx) {
        engine::RecordReader& r = ctx.record;
        auto* obj = ctx.object.AddComponent<LevelDynamicObject>();
        obj->objectType = static_cast<E::DynamicObjectType>(
            r.Int("objectType", 0, 0, static_cast<int32_t>(E::DynamicObjectType::CameraRightBound)));
        obj->prefabName = r.String("prefabName", "", 128);
        // An empty name is allowed here, unlike in a data file.
        if (r.Ok() && !obj->prefabName.empty()) {
            std::string why = CheckPrefabName(obj->prefabName);
            if (!why.empty()) r.Fail("'prefabName' " + why);
        }
        std::vector<std::string> paths = r.Strings("childs", MAX_CHILDS, 256);
        if (!r.Ok()) return;
        // Brought to full size before any link is made. Growing the list inside the loop could
        // move its elements and leave earlier slot references dangling.
        obj->childs.resize(paths.size());
        for (std::size_t j = 0; j < paths.size(); ++j) {
            if (paths[j].empty()) {
                r.Fail("'childs' entry " + std::to_string(j) + " is empty");
                return;
            }
            LinkLater(ctx, paths[j], obj->childs[j]);
        }
    });
    registry.Register("StartPoint", [](engine::FactoryContext& ctx) { ctx.object.AddComponent<StartPoint>(); });
    registry.Register("FinishPoint", [](engine::FactoryContext& ctx) { ctx.object.AddComponent<FinishPoint>(); });
}

void RegisterCourseRecords(engine::ComponentRegistry& registry) {
    // Shapes name their colours by role; any palette knows the same roles.
    engine::RegisterEngineRecords(registry, [](std::string_view name) {
        // Only tells whether the role name exists; the colour found is thrown away, so HillDay
        // merely stands for the palettes in general.
        return RoleColor(PaletteFor(E::EnvironmentType::HillDay), name).has_value();
    });
    RegisterLevelRecords(registry);
}

}  // namespace game
