#pragma once
// Opening a web link from the game (store page, the maker's other games, a social page). Only
// https:// addresses from the game's own configuration are opened; anything else is refused
// with a log line, so no text from outside can launch a program or a local file.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// True for "https://" followed by a host and nothing that could break out of a URL (spaces,
/// control characters, quotes, backslashes).
bool IsOpenableLink(std::string_view url);

class ILinkOpener {
public:
    virtual ~ILinkOpener() = default;
    /// Opens the address in the device's browser; false (and a log line) when refused or failed.
    virtual bool OpenURL(const std::string& url) = 0;
};

/// Headless runs and tests: refuses like the real one, then records instead of opening.
class RecordingLinkOpener final : public ILinkOpener {
public:
    bool OpenURL(const std::string& url) override;
    std::vector<std::string> opened;
};

}  // namespace engine
