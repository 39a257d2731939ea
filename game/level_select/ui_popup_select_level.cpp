/*
 * Fills the level popup from a level and chapter pair, slides it in and out, and passes a press of
 * play on to the map controller. The pair is used only while opening and is not stored, so closing
 * and playing work without it. Opening and both buttons write a "popup" trace record.
 */
#include "game/level_select/ui_popup_select_level.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_constants.h"
#include "game/core/game_data_manager.h"
#include "game/level_select/level_select_controller.h"
#include "game/level_select/popup_slide.h"

namespace game {

namespace {

void Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayUISoundFX(E::UISoundFX::ButtonClick);
}

}  // namespace

void UIPopupSelectLevel::OpenPopup(const LevelItemInfo& levelItemInfo, const ChapterItemInfo& chapterItemInfo) {
    // Filled before the slide starts, so the popup does not come in with the previous level's
    // number and stars.
    RefreshUI(levelItemInfo, chapterItemInfo);
    SlidePopupIn(*Object(), popupContent.Get(), bg.Get(), animTime);
    GameDataManager* data = GameDataManager::Instance();
    const int32_t stars = data ? data->GetLevelStars(chapterItemInfo.chapterID, levelItemInfo.levelID) : 0;
    GetEngine().GetTrace().Write("popup", {{"name", "UIPopupSelectLevel"}, {"open", true},
                                           {"level", ShownLevelNumber(chapterItemInfo.chapterID, levelItemInfo.levelID)},
                                           {"stars", stars}});
}

void UIPopupSelectLevel::RefreshUI(const LevelItemInfo& levelItemInfo, const ChapterItemInfo& chapterItemInfo) {
    if (auto* text = levelTxt.Get())
        text->SetText("#" + std::to_string(ShownLevelNumber(chapterItemInfo.chapterID, levelItemInfo.levelID)));
    GameDataManager* data = GameDataManager::Instance();
    // Without a data manager the count is 0 and every star is hidden.
    const int32_t s = data ? data->GetLevelStars(chapterItemInfo.chapterID, levelItemInfo.levelID) : 0;
    // Star i shows when i < s: with s = 2, stars 0 and 1 are on and star 2 is off.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (auto* star = stars[i].Get()) star->SetActive(static_cast<int32_t>(i) < s);
}

void UIPopupSelectLevel::OnCloseBtnClick() {
    Click();
    SlidePopupOut(*Object(), popupContent.Get(), bg.Get(), animTime);
    GetEngine().GetTrace().Write("popup", {{"name", "UIPopupSelectLevel"}, {"open", false}});
}

void UIPopupSelectLevel::OnPlayBtnClick() {
    Click();
    // Hidden at once, with no slide out as on close.
    Object()->SetActive(false);
    GetEngine().GetTrace().Write("popup", {{"name", "UIPopupSelectLevel"}, {"open", false}});
    // StartPlayGame gets no level from here, so the controller has to know the choice itself.
    if (LevelSelectController* map = LevelSelectController::Instance()) map->StartPlayGame();
}

}  // namespace game
