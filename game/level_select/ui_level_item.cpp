/*
 * Shows one level node and answers a tap on it. InitUI copies the level and chapter records, then
 * sets the number, position, stars and button picture from them and from the saved progress.
 * OnSelect ignores locked nodes, otherwise plays the feedback, stores the choice in LevelsManager,
 * tells the map controller and opens the level popup after a delay. The managers are looked up at
 * each use, and a missing one just skips its step.
 */
#include "game/level_select/ui_level_item.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_constants.h"
#include "game/core/game_data_manager.h"
#include "game/level/levels_manager.h"
#include "game/level_select/level_select_controller.h"
#include "game/level_select/map_sprite.h"
#include "game/level_select/ui_level_select_manager.h"
#include "game/level_select/ui_popup_select_level.h"

namespace game {

namespace {

// Without saved data the limit is 0, so only global number 0 is open.
int32_t MaxLevelUnlocked() {
    GameDataManager* data = GameDataManager::Instance();
    return data ? data->GetMaxLevelUnlocked() : 0;
}

}  // namespace

int64_t UILevelItem::GlobalNumber() const { return GlobalLevelNumber(chapterItemInfo.chapterID, levelItemInfo.levelID); }

// The limit itself is playable: with a limit of 12, number 12 is open and 13 is locked. The label
// shows one more than this number.
bool UILevelItem::IsLocked() const { return GlobalNumber() > MaxLevelUnlocked(); }

void UILevelItem::InitUI(const LevelItemInfo& level, const ChapterItemInfo& chapter) {
    levelItemInfo = level;
    // The node keeps its chapter's number only: the page holds the chapter's records.
    chapterItemInfo = chapter;
    if (auto* text = levelNumTxt.Get()) {
        text->text = std::to_string(GlobalNumber() + 1);
        text->characterSize = text->text.size() > 2 ? 0.64f : 0.8f;  // three digits stay inside the node
    }
    if (!(GetTransform().LocalPosition() == level.nodePosition)) {
        GetTransform().SetLocalPosition(level.nodePosition);
        // The picking shape follows its object only at the next physics step; a tap in this
        // frame must find the node where it is drawn.
        if (auto* collider = Object()->GetComponent<engine::Collider2D>(); collider && collider->IsInWorld())
            collider->Rebuild();
    }
    GameDataManager* data = GameDataManager::Instance();
    const int32_t s = data ? data->GetLevelStars(chapter.chapterID, level.levelID) : 0;
    // Each star is switched on or off, since the node may have shown another level before: a count
    // of 2 lights stars 0 and 1 and hides the rest.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (auto* star = stars[i].Get()) star->SetActive(static_cast<int32_t>(i) < s);
    LevelSelectController* map = LevelSelectController::Instance();
    // IsLocked reads the records stored above, so this must stay after those assignments.
    if (auto* spr = btnSpr.Get(); spr && map) spr->sprite = map->levelBtnSprites[IsLocked() ? 1 : 0];
}

void UILevelItem::OnSelect() {
    LevelSelectController* map = LevelSelectController::Instance();
    // Taps are also ignored while the controller's movingIcon is set.
    if (IsLocked() || (map && map->movingIcon)) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayUISoundFX(E::UISoundFX::ButtonClick);
    engine::Engine& engine = GetEngine();
    engine.GetTrace().Write("level_node", {{"chapter", chapterItemInfo.chapterID}, {"level", levelItemInfo.levelID},
                                           {"number", GlobalNumber() + 1}});
    engine.Tweens().Kill(&GetTransform());  // a second tap restarts the swell from rest
    GetTransform().SetLocalScale({1, 1, 1});
    // Two yoyo loops are one swell to 1.75 and one return, so the node ends at its rest scale.
    engine.Tweens().Scale(GetTransform(), 1.75f, 0.1f).SetLoops(2, engine::LoopType::Yoyo);
    if (LevelsManager* levels = LevelsManager::Instance()) {
        levels->currentLevelItemInfo = levelItemInfo;
        levels->currentChapterItemInfo = chapterItemInfo;
    }
    if (map) map->OnSelectLevel(levelItemInfo.levelID, chapterItemInfo.chapterID);
    // The delayed call gets its own copies: InitUI may give this node another level before the
    // delay is over, and the popup must open for the one tapped.
    const LevelItemInfo level = levelItemInfo;
    const ChapterItemInfo chapter = chapterItemInfo;
    engine.Tweens().DelayedCall(*Object(), POPUP_DELAY, [level, chapter] {
        // Looked up when the call fires, as the manager or its popup may be gone by then.
        UILevelSelectManager* ui = UILevelSelectManager::Instance();
        if (ui && ui->popupSelectLevel.Get()) ui->popupSelectLevel->OpenPopup(level, chapter);
    });
}

}  // namespace game
