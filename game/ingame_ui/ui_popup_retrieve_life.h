#pragma once
// The extra-ball offer after the last ball is lost. It closes only through its close
// button or a completed SaveMe video; the turn controller waits for it to close.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class UIPopupRetrieveLife : public engine::Component {
public:
    /// Slides the panel up from below while the backdrop dims.
    void OpenPopup();
    /// Closes the offer; `isOpening` turns false when the 0.35 s closing movement ends.
    void OnCloseBtnClick();
    /// A completed SaveMe video: the extra ball is granted, then the offer closes.
    void OnSaveMeRewarded();

    /// True from OpenPopup until the offer has finished closing.
    bool isOpening = false;

    // Authored by the play scene.
    engine::Ref<engine::RectTransform> popupContent;
    engine::Ref<engine::Image> bg;

private:
    float animTime = 0.35f;
    bool closing = false;
};

}  // namespace game
