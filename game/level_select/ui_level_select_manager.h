#pragma once
// The selection scene's interface besides the screens: the coin counter, the level popup, the
// options popup and the link to the maker's other games.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/level_select/level_select_links.h"
#include "game/level_select/link_press.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class UIPopupOptions;
class UIPopupSelectLevel;
class UIUnlockCharacterPopup;

class UILevelSelectManager : public engine::Component {
public:
    static UILevelSelectManager* Instance();

    engine::Ref<UIPopupSelectLevel> popupSelectLevel;
    engine::Ref<UIPopupOptions> uIPopupOptions;
    engine::Ref<UIUnlockCharacterPopup> UIUnlockCharacter;
    engine::Ref<engine::Text> coinNumTxt;
    engine::Ref<engine::RectTransform> coinIcon;
    engine::Ref<engine::RectTransform> coinBG;
    bool canBtnAnim = true;

    // Given by the scene.
    LevelSelectLinks links;
    LinkOpener openLink;
    LinkArmer armLink;
    /// The coin purchase of a golfer; the character screen supplies it.
    std::function<void(int characterID)> unlockCharacter;

    void Awake() override;
    void Start() override;

    /// Shows the count; the icon moves left and the plate widens as the number widens.
    void UpdateCoinNumber(int coinNum);
    void OpenOptionsPopup();
    void OnMoreGameClick();
    void UnlockCharacter(int characterID);
};

}  // namespace game
