/*
 * Judges a web address by its text alone, and makes the recording opener pass that same test
 * before it stores anything.
 */
#include "engine/platform/link_opener.h"

#include <spdlog/spdlog.h>

namespace engine {

bool IsOpenableLink(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size() || url.size() > 2048 || url.substr(0, scheme.size()) != scheme) return false;
    const char host = url[scheme.size()];
    if (host == '/' || host == '.' || host == '-' || host == '@' || host == ':') return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7F || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '`') return false;
    return true;
}

bool AllowLink(std::string_view url) {
    if (IsOpenableLink(url)) return true;
    spdlog::warn("link: refused to open '{}': only https:// addresses are opened", url);
    return false;
}

bool RecordingLinkOpener::OpenURL(const std::string& url) {
    if (!AllowLink(url)) return false;
    opened.push_back(url);
    return true;
}

}  // namespace engine
