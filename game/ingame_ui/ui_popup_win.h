#pragma once
// The popup that ends a won level: stars, level number, coin total, fireworks half a second
// apart, restart and level select.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Graphic;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class UIPopupWin : public engine::Component {
public:
    void OpenPopupWin(int starCount);
    void UpdateCoinNumber(int coins);
    void OnBtnRestartClick();
    void OnBtnLevelSelectClick();

    /// "#" and the level's shown number once opened with a level to show, else empty.
    const std::string& LevelText() const { return levelText; }
    const std::string& CoinText() const { return coinText; }

    // Authored by the play scene. Each firework plays when its object is activated; all share
    // one parent.
    std::vector<engine::Ref<engine::GameObject>> fireworks;
    std::vector<engine::Ref<engine::GameObject>> stars;
    engine::Ref<engine::Text> coinNumTxt;
    engine::Ref<engine::RectTransform> coinIcon;
    engine::Ref<engine::Text> levelTxt;
    /// The panel that grows in when the popup opens (look only).
    engine::Ref<engine::RectTransform> panel;
    /// The dim over the course, which holds the course still behind the popup once it has arrived.
    engine::Ref<engine::Graphic> dim;

private:
    void StartFirework(std::size_t i);

    std::string levelText;
    std::string coinText;
    bool stopEffect = false;  // once set, fireworks not yet started never start
};

}  // namespace game
