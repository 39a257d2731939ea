/*
 * Buys a golfer with coins: it checks the balance, saves the new total, the unlock and the
 * selection as one group, and updates the counter, list and popup only after that save succeeds. A
 * balance below the price leaves the store untouched and at most swells the unlock button.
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
    const int coins = data->GetCoinsCollected();
    auto* panel = CharacterSelectController::Instance();
    if (coins < GameConstants::CHARACTER_COIN_PRICE) {
        if (!canBtnAnim || !panel || !panel->characterCoinBtn) return false;
        // Blocks further swells until this one completes, so presses in between cannot stack
        // tweens on an already enlarged button. Two Yoyo loops of 0.15 s grow it and bring it
        // back. The callback writes through this, so the struct must outlive the tween.
        canBtnAnim = false;
        engine::Transform& button = panel->characterCoinBtn->GetTransform();
        owner.GetEngine()
            .Tweens()
            .Scale(button, 1.25f, 0.15f)
            .SetLoops(2, engine::LoopType::Yoyo)
            .OnComplete([this] { canBtnAnim = true; });
        return false;
    }
    if (auto* sound = SoundManager::Instance()) sound->PlayExtraSfxSound(E::ExtraSoundFX::CashCoin, 0);
    // Cannot go below zero, since smaller balances returned above.
    const int left = coins - GameConstants::CHARACTER_COIN_PRICE;
    bool saved = data->WriteTogether([&](GameDataManager::Writes& w) {
        w.SetCoinsCollected(left);
        w.SetCharacterUnlocked(characterID);
        w.SetSelectedCharacter(characterID);
    });
    if (!saved) {
        spdlog::error("character {} could not be bought: the progress could not be saved", characterID);
        return false;
    }
    if (updateCoinNumber) updateCoinNumber(left);
    if (panel && panel->itemsScrolling) panel->itemsScrolling->SetActiveItem(characterID);
    if (popup) popup->OpenPopup(characterID);
    if (auto* tracking = TrackingManager::Instance())
        tracking->SendEvent(GameConstants::FB_EVENT_PURCHASE_CHAR_SUCCESS, "Type", "Coin");
    return true;
}

}  // namespace game
