#pragma once
// Opening a web link from the game (store page, the maker's other games, a social page). Only
// https:// addresses from the game's own configuration are opened; anything else is refused
// with a log line, so no text from outside can launch a program or a local file.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/rect.h"

namespace engine {

/// True for "https://" followed by a host and nothing that could break out of a URL (spaces,
/// control characters, quotes, backslashes).
bool IsOpenableLink(std::string_view url);
/// IsOpenableLink, with a log line when it is not.
bool AllowLink(std::string_view url);

class ILinkOpener {
public:
    virtual ~ILinkOpener() = default;
    /// Opens the address in the device's browser; false (and a log line) when refused or failed.
    virtual bool OpenURL(const std::string& url) = 0;
    /// A press went down on a control that opens `url` if released over `screenRect` (pixels,
    /// y down); an empty `url`: that press ended. A browser lets a page open another only from
    /// the release's own event handler, which runs a frame before the game hears of the
    /// release, so it needs to know in advance. Elsewhere nothing to do.
    virtual void ArmLink(const std::string& /*url*/, Rect /*screenRect*/) {}
};

/// Headless runs and tests: refuses like the real one, then records instead of opening.
class RecordingLinkOpener final : public ILinkOpener {
public:
    bool OpenURL(const std::string& url) override;
    void ArmLink(const std::string& url, Rect screenRect) override { armed.emplace_back(url, screenRect); }
    std::vector<std::string> opened;
    std::vector<std::pair<std::string, Rect>> armed;
};

}  // namespace engine
