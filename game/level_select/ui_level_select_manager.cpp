/*
 * Keeps the coin counter fitted to its number and passes the selection scene's buttons on to the
 * options popup, the link opener and a purchase callback. Awake registers the component so that
 * Instance can find it; Start then fills the counter from GameDataManager, or with 0 when there is
 * none.
 */
#include "game/level_select/ui_level_select_manager.h"

#include <string>

#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_data_manager.h"
#include "game/level_select/level_select_controller.h"
#include "game/level_select/ui_popup_options.h"

namespace game {

UILevelSelectManager* UILevelSelectManager::Instance() { return engine::SceneInstance<UILevelSelectManager>::Get(); }

void UILevelSelectManager::Awake() { engine::SceneInstance<UILevelSelectManager>::Register(this); }

void UILevelSelectManager::Start() {
    GameDataManager* data = GameDataManager::Instance();
    UpdateCoinNumber(data ? data->GetCoinsCollected() : 0);
}

void UILevelSelectManager::UpdateCoinNumber(int coinNum) {
    engine::Text* text = coinNumTxt.Get();
    if (!text) return;
    text->SetText(std::to_string(coinNum));
    // The layout is rebuilt before the width is read, so the icon and plate fit the new digits. A
    // width of 60 puts the icon at x -110 and makes the plate (60 + 75) / 0.6 = 225 wide.
    text->ForceRebuildLayout();
    const float w = text->GetRectTransform() ? text->GetRectTransform()->Size().x : 0;
    if (auto* icon = coinIcon.Get()) icon->SetAnchoredPosition({-50 - w, icon->AnchoredPosition().y});
    if (auto* plate = coinBG.Get()) plate->SetWidth((w + 75) / 0.6f);
    GetEngine().GetTrace().Write("coins", {{"value", coinNum}});
}

void UILevelSelectManager::OpenOptionsPopup() {
    LevelSelectController* map = LevelSelectController::Instance();
    // Checked before the click sound, so a press during the marker's move stays silent.
    if (map && map->movingIcon) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayUISoundFX(E::UISoundFX::ButtonClick);
    if (auto* popup = uIPopupOptions.Get()) popup->OpenPopup();
}

void UILevelSelectManager::OnMoreGameClick() { OpenLink(GetEngine(), "more_games", links.moreGames, openLink); }

void UILevelSelectManager::UnlockCharacter(int characterID) {
    if (unlockCharacter) unlockCharacter(characterID);
    else spdlog::warn("character {}: this scene has no character purchase", characterID);
}

}  // namespace game
