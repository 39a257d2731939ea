/*
 * Trades coins for a golfer and shows the result on the selection screen. Coins, unlock and choice
 * are written in one transaction, and its result tells three cases apart: the save failed, the
 * coins fell short, or the golfer was bought. Only the last reaches the sound, counter, row, popup
 * and tracking; a shortage swells the unlock button instead.
 */
#include "game/characters/character_purchase.h"

#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/tweener.h"
#include "game/audio/sound_manager.h"
#include "game/characters/character_select_controller.h"
#include "game/characters/items_scrolling_screen.h"
#include "game/characters/ui_unlock_character_popup.h"
#include "game/core/game_constants.h"
#include "game/core/game_data_manager.h"
#include "game/services/tracking_manager.h"

namespace game {

bool CharacterPurchase::UnlockCharacter(int characterID, engine::GameObject& owner) {
    auto* data = GameDataManager::Instance();
    if (!data) return false;
    auto* panel = CharacterSelectController::Instance();
    // The coins are read inside the transaction: what another copy of the game spent meanwhile
    // is never spent twice, and a purse the disk fails to read buys nothing.
    const engine::SaveResult saved = data->WriteTogether([characterID](GameDataManager::Writes& w) {
        const int coins = w.GetCoinsCollected();
        // Returning before any write leaves no coin total in the result, which is how the caller
        // recognises a shortage. A purse holding exactly the price passes and ends at 0.
        if (coins < GameConstants::CHARACTER_COIN_PRICE) return;
        w.SetCoinsCollected(coins - GameConstants::CHARACTER_COIN_PRICE);
        w.SetCharacterUnlocked(characterID);
        w.SetSelectedCharacter(characterID);
    });
    if (!saved) {
        spdlog::error("character {} could not be bought: the progress could not be saved", characterID);
        return false;
    }
    const auto left = saved.WrittenInt(GameConstants::DATA_COINS_COLLECTED);
    if (!left) {  // not enough coins
        SwellUnlockButton(owner);
        return false;
    }
    // The purchase is already stored by now, so a missing sound manager, panel or popup skips its
    // own step and the answer stays true.
    if (auto* sound = SoundManager::Instance()) sound->PlayExtraSfxSound(E::ExtraSoundFX::CashCoin, 0);
    if (updateCoinNumber) updateCoinNumber(*left);
    if (panel && panel->itemsScrolling) panel->itemsScrolling->SetActiveItem(characterID);
    if (popup) popup->OpenPopup(characterID);
    if (auto* tracking = TrackingManager::Instance())
        tracking->SendEvent(GameConstants::FB_EVENT_PURCHASE_CHAR_SUCCESS, "Type", "Coin");
    return true;
}

void CharacterPurchase::SwellUnlockButton(engine::GameObject& owner) {
    auto* panel = CharacterSelectController::Instance();
    if (!canBtnAnim || !panel || !panel->characterCoinBtn) return;
    // Cleared before the tween starts, so further presses cannot start a second swell from a
    // half-grown button.
    canBtnAnim = false;
    engine::Transform& button = panel->characterCoinBtn->GetTransform();
    // Two yoyo loops of 0.15 s grow the button to 1.25 and bring it back, 0.3 s in all. The
    // callback keeps this pointer, so this object must stay in place until then.
    owner.GetEngine()
        .Tweens()
        .Scale(button, 1.25f, 0.15f)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnComplete([this] { canBtnAnim = true; });
}

}  // namespace game
