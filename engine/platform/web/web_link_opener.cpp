#include "engine/platform/web/web_link_opener.h"

#include <emscripten.h>
#include <spdlog/spdlog.h>

namespace engine {

namespace {

// What the page did with the last release over an armed link (page/links.js).
enum class PageOpened { Opened = 1, Blocked = 0, NotThere = -1 };

}  // namespace

bool WebLinkOpener::OpenURL(const std::string& url) {
    if (!AllowLink(url)) return false;
    const auto taken = static_cast<PageOpened>(EM_ASM_INT({ return Module.flickmoorLinks.take(UTF8ToString($0)); },
                                                          url.c_str()));
    if (taken == PageOpened::Opened) return true;
    if (taken == PageOpened::Blocked) {
        spdlog::warn("link: the browser did not let the page open {}", url);
        return false;
    }
    return fromGame.OpenURL(url);
}

void WebLinkOpener::ArmLink(const std::string& url, Rect screenRect) {
    // The page opens what is armed without asking the game again: only what may be opened.
    if (url.empty() || !AllowLink(url)) {
        EM_ASM({ Module.flickmoorLinks.disarm(); });
        return;
    }
    EM_ASM({ Module.flickmoorLinks.arm(UTF8ToString($0), $1, $2, $3, $4); }, url.c_str(), screenRect.x, screenRect.y,
           screenRect.width, screenRect.height);
}

}  // namespace engine
