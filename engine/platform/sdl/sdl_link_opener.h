#pragma once
// Opens links with SDL_OpenURL (the system browser), after the same check as every opener.
#include "engine/platform/link_opener.h"

namespace engine {

class SdlLinkOpener final : public ILinkOpener {
public:
    bool OpenURL(const std::string& url) override;
};

}  // namespace engine
