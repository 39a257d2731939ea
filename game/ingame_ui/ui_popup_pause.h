#pragma once
// The pause popup: resume returns to what the pause interrupted; level select leaves with the
// level still paused under the loading screen.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class RectTransform;
}

namespace game {

class UIPopupPause : public engine::Component {
public:
    void OpenPopup();
    void OnBtnResumeClick();
    void OnBtnLevelSelectClick();

    /// The panel that grows in when the popup opens (look only).
    engine::Ref<engine::RectTransform> panel;
};

}  // namespace game
