#pragma once
// The banner that flashes "Good luck!!!", a praise or a consolation across the screen. It
// opens by growing its height, pulses its text, holds, and folds away again; the whole
// movement takes 1.05 s, which is what the turn controller waits.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/e.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class UIMessagePopup : public engine::Component {
public:
    /// Sets the message and colour for `popupMessageType`, starts the banner's movement and
    /// returns its total time. `None` keeps the previous message and colour. The banner's
    /// object must be active.
    float PlayPopupAnim(E::PopupMessageType popupMessageType);
    /// The message shown last (also without a text object).
    const std::string& MessageText() const { return messageText; }

    /// The lists the messages are drawn from.
    static const std::vector<std::string>& WinStrings();
    static const std::vector<std::string>& FailStrings();
    static const std::vector<std::string>& StartStrings();

    // Authored by the play scene.
    engine::Ref<engine::Text> messTxt;
    engine::Ref<engine::Image> background;
    /// 0: win, 1: lose, 2: start.
    std::vector<engine::Color> colors;

private:
    void PulseText();

    float popupOpenTime = 0.15f;
    float popupCloseTime = 0.2f;
    float popupIdleTime = 0.7f;
    std::string messageText;
};

}  // namespace game
