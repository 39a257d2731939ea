#pragma once
// Carries the chosen chapter and level from the chapter map into the play scene and back.
// The records are copies: the selection scene's data dies with that scene.
#include "engine/core/component.h"
#include "game/level/chapter_item_info.h"
#include "game/level/level_item_info.h"

namespace game {

class LevelsManager : public engine::Component {
public:
    static LevelsManager* Instance();

    void Awake() override;

    LevelItemInfo currentLevelItemInfo;
    ChapterItemInfo currentChapterItemInfo;
    /// Set once the selection scene has shown its home screen; later entries open the map.
    bool openHomeScene = false;
    /// Set by a win that unlocked a new level; the chapter map acts on it and clears it.
    bool goNextLevel = false;
};

}  // namespace game
