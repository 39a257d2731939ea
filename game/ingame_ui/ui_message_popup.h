#pragma once
// The banner that flashes "Good luck!!!", a praise or a consolation across the screen.
// For now it picks and reports its message; the scale animation comes with its drawing.
#include <string>

#include "engine/core/component.h"
#include "game/core/e.h"

namespace game {

class UIMessagePopup : public engine::Component {
public:
    /// Sets the message for `popupMessageType` and returns the banner's total time.
    /// `None` keeps the previous message.
    float PlayPopupAnim(E::PopupMessageType popupMessageType);
    const std::string& MessageText() const { return messageText; }

private:
    float popupOpenTime = 0.15f;
    float popupCloseTime = 0.2f;
    float popupIdleTime = 0.7f;
    std::string messageText;
};

}  // namespace game
