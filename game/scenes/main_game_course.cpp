/*
 * Prepares the engine for courses and creates the level loader together with its wind sign.
 * BuildCourseObjects readies the course world first, then makes the loader and passes it to
 * BuildWindSign, which stores the sign and its icons in the loader's fields. The loader thus holds
 * what it needs to show the wind later.
 */
#include "game/scenes/main_game_course.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/resources/template_data_records.h"
#include "game/level/course_world.h"
#include "game/level/level_tile_loader.h"
#include "game/level/wind_icon.h"
#include "game/scenes/scene_setup.h"

namespace game {

namespace {

// The placement below subtracts 1 to centre three icons, giving x -0.32, 0 and 0.32. Another count
// needs another offset.
constexpr int WIND_ICON_COUNT = 3;
// Icons side by side on the sign's board, in sign space.
constexpr float WIND_ICON_SPACING = 0.32f;

void BuildWindSign(engine::Scene& scene, LevelTileLoader& loader) {
    engine::GameObject* sign = scene.CreateObject("WindUI");
    auto* board = sign->AddComponent<engine::TemplateDataRecords>();
    board->records.push_back({"SpriteShape",
                              {{"shape", "box"}, {"size", {1.2, 0.42}}, {"cornerRadius", 0.1}, {"color", "windSign"},
                               {"sortingOrder", 30}, {"style", "windSign"}}});
    for (int k = 0; k < WIND_ICON_COUNT; ++k) {
        engine::GameObject* iconObject = sign->CreateChild("WindIcon_" + std::to_string(k));
        iconObject->GetTransform().SetLocalPosition({(static_cast<float>(k) - 1.0f) * WIND_ICON_SPACING, 0, 0});
        loader.windIcons.push_back(iconObject->AddComponent<WindIcon>());
        // Icons and sign are hidden separately, so activating the sign alone shows an empty board.
        iconObject->SetActive(false);
    }
    sign->SetActive(false);
    loader.windUI = sign;
}

}  // namespace

LevelTileLoader* BuildCourseObjects(engine::Scene& scene) {
    engine::Engine& engine = scene.GetEngine();
    auto* setup = engine.GetService<SceneSetup>();
    // The folder falls back to "assets" when there is no SceneSetup or its path is empty; the null
    // test comes first, so a missing service is not dereferenced.
    EnsureCourseWorld(engine, setup && !setup->assetsDir.empty() ? setup->assetsDir : "assets");
    auto* loader = scene.CreateObject("LevelTileLoader")->AddComponent<LevelTileLoader>();
    BuildWindSign(scene, *loader);
    return loader;
}

}  // namespace game
