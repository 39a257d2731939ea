/*
 * Passes a URL to SDL only once AllowLink accepts it; a refusal returns false without a log line
 * here.
 */
#include "engine/platform/sdl/sdl_link_opener.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace engine {

bool SdlLinkOpener::OpenURL(const std::string& url) {
    if (!AllowLink(url)) return false;
    if (SDL_OpenURL(url.c_str()) != 0) {
        spdlog::warn("link: cannot open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
