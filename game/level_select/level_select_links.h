#pragma once
// The addresses the selection scene's link buttons open: settings read from the packaged
// resources ("LevelSelect/Link_settings"), empty unless a build fills them, never written into
// the code. An empty address makes its button log and do nothing else.
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace game {

struct LevelSelectLinks {
    std::string rateUs;      ///< the game's page in the app store
    std::string moreGames;   ///< the store's search for the maker's other games
    std::string socialPage;  ///< the game's page on a social network
};

inline constexpr std::string_view LEVEL_SELECT_LINKS_PATH = "LevelSelect/Link_settings";

/// Asks the platform to open an address; false when it could not.
using LinkOpener = std::function<bool(const std::string& url)>;

/// Reads the settings text; anything unreadable, missing or not a web address stays empty.
LevelSelectLinks ParseLevelSelectLinks(std::string_view text);

/// Opens `url` through `opener` when it is a web address; logs and traces `link_button`
/// {name, opened} either way. Only https addresses are passed on.
bool OpenLink(engine::Engine& engine, const std::string& name, const std::string& url, const LinkOpener& opener);

}  // namespace game
