#pragma once
// The extra-ball offer after the last ball is lost. It closes only through its close
// button or a completed SaveMe video; the turn controller waits for it to close.
// For now it has no layout: closing takes the time of its closing movement.
#include "engine/core/component.h"

namespace game {

class UIPopupRetrieveLife : public engine::Component {
public:
    void OpenPopup();
    /// Closes the offer; `isOpening` turns false when the closing movement ends.
    void OnCloseBtnClick();
    /// A completed SaveMe video: the extra ball is granted, then the offer closes.
    void OnSaveMeRewarded();

    /// True from OpenPopup until the offer has finished closing.
    bool isOpening = false;

private:
    float animTime = 0.35f;
    bool closing = false;
};

}  // namespace game
