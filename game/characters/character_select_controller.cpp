/*
 * Runs the golfer selection panel: it shows a character as locked or unlocked and turns button
 * presses into a saved choice, a purchase request or a move to the chapter map. The scrolling list
 * holds the current selection, and both button handlers read its id at the moment of the press.
 * Buying and opening the map go through callbacks, which are skipped when unset, as are unset
 * widgets.
 */
#include "game/characters/character_select_controller.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "game/audio/sound_manager.h"
#include "game/characters/items_scrolling_screen.h"
#include "game/core/game_constants.h"
#include "game/core/game_data_manager.h"
#include "game/services/tracking_manager.h"

namespace game {

namespace {
using Instances = engine::SceneInstance<CharacterSelectController>;
}

CharacterSelectController* CharacterSelectController::Instance() { return Instances::Get(); }

void CharacterSelectController::Awake() { Instances::Register(this); }

void CharacterSelectController::Start() {
    if (itemsScrolling) itemsScrolling->Init();
}

void CharacterSelectController::UpdateUI(int characterID) {
    auto* data = GameDataManager::Instance();
    // Without a data manager only character 0 counts as unlocked, so the panel can still show a
    // state.
    bool unlocked = data ? data->GetCharacterUnlocked(characterID) : characterID == 0;
    if (!unlocked && characterCoinPrice) characterCoinPrice->SetText(std::to_string(GameConstants::CHARACTER_COIN_PRICE));
    if (lockIcon) lockIcon->Object()->SetActive(!unlocked);
    if (lockedArea) lockedArea->SetActive(!unlocked);
    if (unlockedArea) unlockedArea->SetActive(unlocked);
    GetEngine().GetTrace().Write("character_panel", {{"character", characterID}, {"locked", !unlocked}});
}

void CharacterSelectController::SetActiveItem(int id) {
    if (itemsScrolling) itemsScrolling->SetActiveItem(id);
}

void CharacterSelectController::SelectCharacter() {
    if (auto* sound = SoundManager::Instance()) sound->PlayUISoundFX(E::UISoundFX::ButtonClick);
    // With nothing selected the stored choice stays as it was, and the chapter map is still
    // opened.
    if (itemsScrolling && itemsScrolling->SelectedItem()) {
        if (auto* data = GameDataManager::Instance()) data->SetSelectedCharacter(itemsScrolling->SelectedItem()->id);
    }
    if (openChapterMap) openChapterMap();
}

void CharacterSelectController::UnlockCharacter() {
    if (itemsScrolling && itemsScrolling->SelectedItem() && purchase) purchase(itemsScrolling->SelectedItem()->id);
    // Reported for every press, whether or not the purchase went through.
    if (auto* tracking = TrackingManager::Instance())
        tracking->SendEvent(GameConstants::FB_EVENT_PURCHASE_CHAR_CLICK, "Type", "Coin");
}

}  // namespace game
