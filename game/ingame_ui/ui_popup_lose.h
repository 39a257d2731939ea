#pragma once
// The popup that ends a lost level: level number, coin total, restart and level select.
// For now its texts are kept and reported; the layout comes later.
#include <string>

#include "engine/core/component.h"

namespace game {

class UIPopupLose : public engine::Component {
public:
    void OpenPopupLose();
    void UpdateCoinNumber(int coins);
    void OnBtnRestartClick();
    void OnBtnLevelSelectClick();

    const std::string& LevelText() const { return levelText; }
    const std::string& CoinText() const { return coinText; }

private:
    std::string levelText;
    std::string coinText;
};

}  // namespace game
