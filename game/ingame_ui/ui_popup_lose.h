#pragma once
// The popup that ends a lost level: level number, coin total, restart and level select.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Graphic;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class UIPopupLose : public engine::Component {
public:
    void OpenPopupLose();
    void UpdateCoinNumber(int coins);
    void OnBtnRestartClick();
    void OnBtnLevelSelectClick();

    /// "#" and the level's shown number once opened with a level to show, else empty.
    const std::string& LevelText() const { return levelText; }
    const std::string& CoinText() const { return coinText; }

    // Authored by the play scene.
    engine::Ref<engine::Text> coinNumTxt;
    engine::Ref<engine::RectTransform> coinIcon;
    engine::Ref<engine::Text> levelTxt;
    /// The panel that grows in when the popup opens (look only).
    engine::Ref<engine::RectTransform> panel;
    /// The dim over the course, which holds the course still behind the popup once it has arrived.
    engine::Ref<engine::Graphic> dim;

private:
    std::string levelText;
    std::string coinText;
};

/// The level line of the win and lose popups: "#" and the shown number, when the saved
/// progress and the level hand-over both exist; nothing otherwise.
bool PopupLevelText(std::string& out);

}  // namespace game
