#pragma once
// Buying a golfer with coins, for the selection screen's manager: the coins, the unlock and
// the choice land in the store together, so a kill in between can never lose the coins.
#include <functional>

namespace engine {
class GameObject;
}

namespace game {

class UIUnlockCharacterPopup;

struct CharacterPurchase {
    UIUnlockCharacterPopup* popup = nullptr;
    /// Shows the new coin total on the screen's counter.
    std::function<void(int coins)> updateCoinNumber;
    /// False while the unlock button's "not enough coins" swell runs.
    bool canBtnAnim = true;

    /// True when the golfer was bought. `owner` carries the swell's tween.
    bool UnlockCharacter(int characterID, engine::GameObject& owner);

private:
    /// The "not enough coins" answer: the unlock button swells and comes back.
    void SwellUnlockButton(engine::GameObject& owner);
};

}  // namespace game
