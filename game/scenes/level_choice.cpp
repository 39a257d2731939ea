/*
 * Puts a chapter and level chosen by number into the state that the level code reads.
 * ApplyLevelChoice first fills LevelsManager with bare ids, then CopyMapRecords replaces them with
 * the map's full records if those can be loaded. After that the choice goes to GameDataManager,
 * when there is one, and to the trace.
 */
#include "game/scenes/level_choice.h"

#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "game/core/game_constants.h"
#include "game/core/game_data_manager.h"
#include "game/level/levels_manager.h"
#include "game/level_select/level_select_data.h"
#include "game/scenes/scene_setup.h"

namespace game {

std::string StartSceneName() { return std::string(GameConstants::SCENE_LEVEL_SELECT); }

namespace {

// The map's own records for that place, so the level files played are the ones the map names.
bool CopyMapRecords(engine::Engine& engine, int chapter, int level, LevelsManager& levels) {
    SceneSetup* setup = engine.GetService<SceneSetup>();
    if (!setup) return false;
    engine::Result<std::string> text = engine::Resources::Ensure(engine, setup->assetsDir).LoadText(LEVEL_SELECT_DATA_PATH);
    if (!text) return false;
    engine::Result<LevelSelectData> data = ParseLevelSelectData(text.Value());
    // Parsing and both ranges are checked before `levels` is touched, so chapter and level records
    // come from the map together or not at all.
    if (!data || chapter < 0 || static_cast<std::size_t>(chapter) >= data->chapterItemInfos.size()) return false;
    const ChapterItemInfo& c = data->chapterItemInfos[static_cast<std::size_t>(chapter)];
    if (level < 0 || static_cast<std::size_t>(level) >= c.levelItemInfos.size()) return false;
    levels.currentChapterItemInfo = c;
    levels.currentLevelItemInfo = c.levelItemInfos[static_cast<std::size_t>(level)];
    return true;
}

}  // namespace

void ApplyLevelChoice(engine::Engine& engine, int chapter, int level) {
    LevelsManager* levels = LevelsManager::Instance();
    // Without the manager nothing is saved or traced either.
    if (!levels) return;
    // Starts from empty records so that no field of an earlier choice survives.
    levels->currentChapterItemInfo = ChapterItemInfo{};
    levels->currentChapterItemInfo.chapterID = chapter;
    levels->currentLevelItemInfo = LevelItemInfo{};
    levels->currentLevelItemInfo.levelID = level;
    // Levels are numbered straight through the chapters: if a chapter held 10 levels, chapter 3,
    // level 4 would be 34.
    levels->currentLevelItemInfo.levelDataID = chapter * GameConstants::LEVEL_PER_CHAPTER + level;
    // The result is ignored on purpose of the order here: on failure the ids set above simply
    // stay.
    CopyMapRecords(engine, chapter, level, *levels);
    levels->openHomeScene = true;
    if (GameDataManager* data = GameDataManager::Instance()) {
        data->SetSelectedChapter(chapter);
        data->SetSelectedLevel(level);
    }
    engine.GetTrace().Write("choice", {{"chapter", chapter}, {"level", level}});
}

}  // namespace game
