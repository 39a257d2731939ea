#pragma once
// The command line of the game binary, parsed and checked.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct ScreenshotRequest {
    double time = 0;
    std::string file;
};

struct AppOptions {
    bool headless = false;
    bool fullscreen = false;
    std::string scene;          // empty: the game's normal start
    std::optional<int> chapter;
    std::optional<int> level;
    std::string assetsDir;
    std::string dataDir;        // empty: the user's data folder
    std::string scriptFile;
    double seconds = 30;
    std::string traceTarget;    // "-" for stdout
    int screenWidth = 1920;
    int screenHeight = 1080;
    std::vector<ScreenshotRequest> screenshots;
    int pngLevel = 1;           // zlib level of the screenshots: 1 fast .. 9 smallest
    std::string environment;
    uint64_t seed = 12345;
    std::optional<double> clockEpoch;
    std::string adsMode;        // normal | never | always | skip
    std::string analyticsMode;  // available | unavailable
};

struct ParseResult {
    std::optional<AppOptions> options;  // empty: exit with `exitCode`
    int exitCode = 0;
    std::string message;  // printed to stdout for help, stderr for errors
};

/// Parses argv. Bad arguments give one clear message and exit code 2.
ParseResult ParseAppOptions(int argc, char** argv, const std::string& defaultAssetsDir);

}  // namespace game
