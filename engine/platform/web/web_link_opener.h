#pragma once
// Links in a browser. A page may open another only from inside the handler of the user's own
// release (a phone's popup blocker stops anything later), and the game hears of a release a
// frame after that handler ran. So a press on a link button arms the page with the address
// and the button's rectangle; the page's own release handler opens it when the finger lifts
// over the button, and the click that reaches the game then takes that result instead of
// opening the link a second time. A click the page did not see (a press shorter than a frame)
// opens it from the game, as on the desktop.
#include "engine/platform/link_opener.h"
#include "engine/platform/sdl/sdl_link_opener.h"

namespace engine {

class WebLinkOpener final : public ILinkOpener {
public:
    bool OpenURL(const std::string& url) override;
    void ArmLink(const std::string& url, Rect screenRect) override;

private:
    SdlLinkOpener fromGame;
};

}  // namespace engine
