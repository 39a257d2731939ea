/*
 * Turns the link settings text into addresses and, on a later call, hands one to the platform.
 * Parsing and opening share one https check, so an address built elsewhere is still tested before
 * the opener gets it.
 */
#include "game/level_select/level_select_links.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/resources/bounded_json.h"

namespace game {

namespace {

bool IsWebAddress(const std::string& url) {
    if (url.rfind("https://", 0) != 0) return false;
    // Unsigned, because with a signed char UTF-8 bytes from 0x80 up would be negative and count as
    // control characters.
    for (unsigned char ch : url)
        if (ch <= 0x20 || ch == 0x7F) return false;  // no spaces or control characters
    return url.size() <= 2048;
}

std::string ReadAddress(const nlohmann::json& root, const char* key) {
    auto it = root.find(key);
    // A missing key, a non-string or an empty string yields empty without a warning.
    if (it == root.end() || !it->is_string()) return {};
    std::string url = it->get<std::string>();
    if (url.empty()) return {};
    if (!IsWebAddress(url)) {
        spdlog::warn("link settings: \"{}\" is not a web address; the button stays silent", key);
        return {};
    }
    return url;
}

}  // namespace

LevelSelectLinks ParseLevelSelectLinks(std::string_view text) {
    LevelSelectLinks links;
    // A few addresses: anything bigger than this is not the settings file.
    auto parsed = engine::ParseBoundedJson(text, {.maxBytes = 64u << 10, .maxDepth = 8, .maxValues = 1000});
    if (!parsed || !parsed.Value().is_object()) {
        spdlog::warn("link settings: not a JSON object; every link button stays silent");
        return links;
    }
    // Refers into `parsed`; the addresses are copied out, so the result outlives it.
    const nlohmann::json& root = parsed.Value();
    links.rateUs = ReadAddress(root, "rateUs");
    links.moreGames = ReadAddress(root, "moreGames");
    links.socialPage = ReadAddress(root, "socialPage");
    return links;
}

bool OpenLink(engine::Engine& engine, const std::string& name, const std::string& url, const LinkOpener& opener) {
    bool opened = false;
    if (url.empty()) {
        spdlog::info("link {}: no address is set", name);
    } else if (!IsWebAddress(url)) {
        spdlog::warn("link {}: refused, not a web address", name);
    } else if (!opener) {
        spdlog::info("link {}: this platform cannot open links", name);
    } else {
        // The `!opener` branch must come first: calling an empty std::function throws.
        opened = opener(url);
        if (!opened) spdlog::warn("link {}: the platform could not open it", name);
    }
    engine.GetTrace().Write("link_button", {{"name", name}, {"opened", opened}});
    return opened;
}

}  // namespace game
