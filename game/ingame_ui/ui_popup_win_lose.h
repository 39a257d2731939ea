#pragma once
// A plain end-of-level popup with a "Win" or "Lose" title, restart and level select. The
// level flow opens the win and lose popups instead; this one serves a quick end screen.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class UIPopupWinLose : public engine::Component {
public:
    void OpenPopup(bool win);
    void OnBtnRestartClick();
    void OnBtnLevelSelectClick();

    // Authored by the play scene.
    engine::Ref<engine::Text> popupTitle;
    /// The panel that grows in when the popup opens (look only).
    engine::Ref<engine::RectTransform> panel;
};

}  // namespace game
