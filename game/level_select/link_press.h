#pragma once
// A press on a link button tells the platform which address a release over the button will
// open, and where the button is. A browser lets a page open another only from inside the
// release's own event handler, which runs before the game hears of the release: told at the
// press, the page can open it there. The click itself still goes through OpenLink.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/render/rect.h"
#include "engine/ui/pointer_events.h"

namespace game {

/// Tells the platform about a press that would open `url` when released over `screenRect`
/// (pixels, y down); an empty `url` when the press ended.
using LinkArmer = std::function<void(const std::string& url, engine::Rect screenRect)>;

class LinkPress : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    /// Read at each press, as the settings may be read after the button is built.
    std::function<std::string()> address;
    LinkArmer arm;

    void OnPointerDown(const engine::PointerEventData& d) override;
    void OnPointerUp(const engine::PointerEventData& d) override;
    void OnDisable() override;

private:
    void Disarm();
    bool armed = false;
};

}  // namespace game
