#pragma once
// The panel around the character row: the locked controls (lock, price, unlock button) or
// the unlocked ones (choose button) for the golfer at the centre.
#include <functional>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class ItemsScrollingScreen;

class CharacterSelectController : public engine::Component {
public:
    static CharacterSelectController* Instance();

    ItemsScrollingScreen* itemsScrolling = nullptr;
    engine::Image* lockIcon = nullptr;
    engine::GameObject* lockedArea = nullptr;
    engine::GameObject* unlockedArea = nullptr;
    engine::Text* characterCoinPrice = nullptr;
    engine::Button* characterCoinBtn = nullptr;
    /// Buys the centred golfer: the selection screen's manager does the purchase.
    std::function<void(int characterID)> purchase;
    /// Back to the chapter map once a golfer is chosen.
    std::function<void()> openChapterMap;

    void Awake() override;
    void Start() override;

    void SelectCharacter();
    void UnlockCharacter();
    void SetActiveItem(int id);
    void UpdateUI(int characterID);
};

}  // namespace game
