#pragma once
// The popup that ends a won level: stars, level number, coin total, restart and level
// select. For now its texts are kept and reported; the layout and fireworks come later.
#include <string>

#include "engine/core/component.h"

namespace game {

class UIPopupWin : public engine::Component {
public:
    void OpenPopupWin(int starCount);
    void UpdateCoinNumber(int coins);
    void OnBtnRestartClick();
    void OnBtnLevelSelectClick();

    const std::string& LevelText() const { return levelText; }
    const std::string& CoinText() const { return coinText; }
    int StarsShown() const { return starsShown; }

private:
    std::string levelText;
    std::string coinText;
    int starsShown = 0;
    bool stopEffect = false;  // once set, fireworks not yet started never start
};

}  // namespace game
