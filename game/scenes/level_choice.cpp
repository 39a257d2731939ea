#include "game/scenes/level_choice.h"

#include "engine/core/engine.h"
#include "game/core/game_constants.h"
#include "game/core/game_data_manager.h"
#include "game/level/levels_manager.h"

namespace game {

std::string StartSceneName() { return std::string(GameConstants::SCENE_MAIN_GAME); }

void ApplyLevelChoice(engine::Engine& engine, int chapter, int level) {
    LevelsManager* levels = LevelsManager::Instance();
    if (!levels) return;
    levels->currentChapterItemInfo = ChapterItemInfo{};
    levels->currentChapterItemInfo.chapterID = chapter;
    levels->currentLevelItemInfo = LevelItemInfo{};
    levels->currentLevelItemInfo.levelID = level;
    levels->currentLevelItemInfo.levelDataID = chapter * GameConstants::LEVEL_PER_CHAPTER + level;
    levels->openHomeScene = true;
    if (GameDataManager* data = GameDataManager::Instance()) {
        data->SetSelectedChapter(chapter);
        data->SetSelectedLevel(level);
    }
    engine.GetTrace().Write("choice", {{"chapter", chapter}, {"level", level}});
}

}  // namespace game
