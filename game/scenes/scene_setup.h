#pragma once
// What the command line tells the scene builders (an engine service while the game runs).
#include <string>

namespace game {

struct SceneSetup {
    std::string assetsDir;
    std::string dataDir;
    std::string environmentOverride;  // empty: the chapter's own look
    std::string adsMode;              // empty or "normal", "never", "always", "skip"
    std::string analyticsMode;        // empty or "available", "unavailable"
};

}  // namespace game
