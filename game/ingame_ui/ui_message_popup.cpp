#include "game/ingame_ui/ui_message_popup.h"

#include <array>
#include <span>
#include <string_view>

#include "engine/core/engine.h"

namespace game {

namespace {

constexpr std::array<std::string_view, 4> WIN_STRINGS{"Good job", "Fascinating job!", "Very Sexy!!!", "Your rock!!!"};
constexpr std::array<std::string_view, 4> FAIL_STRINGS{"That's all", "No more ball", "You can do better!",
                                                       "Getting There!"};
constexpr std::array<std::string_view, 1> START_STRINGS{"Good luck!!!"};

std::span<const std::string_view> StringsFor(E::PopupMessageType type) {
    switch (type) {
        case E::PopupMessageType::Win: return WIN_STRINGS;
        case E::PopupMessageType::Lose: return FAIL_STRINGS;
        case E::PopupMessageType::Start: return START_STRINGS;
        default: return {};
    }
}

}  // namespace

float UIMessagePopup::PlayPopupAnim(E::PopupMessageType popupMessageType) {
    auto strings = StringsFor(popupMessageType);
    if (!strings.empty()) {
        const int index = GetEngine().Rand().Range(0, static_cast<int>(strings.size()));
        messageText = std::string(strings[static_cast<std::size_t>(index)]);
    }
    GetEngine().GetTrace().Write("banner", {{"type", Name(popupMessageType)}, {"text", messageText}});
    return popupOpenTime + popupCloseTime + popupIdleTime;
}

}  // namespace game
