#pragma once
// The pause popup: resume, or leave to the chapter map. For now it has no layout.
#include "engine/core/component.h"

namespace game {

class UIPopupPause : public engine::Component {
public:
    void OpenPopup();
    void OnBtnResumeClick();
    void OnBtnLevelSelectClick();
};

}  // namespace game
