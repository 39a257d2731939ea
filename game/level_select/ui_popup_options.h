#pragma once
// The options popup: music and sound-effect switches and two link buttons.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
class RectTransform;
class Toggle;
}  // namespace engine

namespace game {

class UIPopupOptions : public engine::Component {
public:
    engine::Ref<engine::RectTransform> popupContent;
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Toggle> bgmToggle;
    engine::Ref<engine::Toggle> sfxToggle;
    float animTime = 0.35f;

    /// Slides in and shows the stored settings on the switches without acting on them.
    void OpenPopup();
    void OnCloseBtnClick();
    void OnClickBGMToggleButton();
    void OnClickSFXToggleButton();
    void OnRateUsClick();
    void OnFacebookLikeClick();
};

}  // namespace game
