/*
 * Turns argv into either a filled AppOptions or a message with an exit code, and leaves the
 * printing to the caller. CLI11 checks each option by itself: ranges, allowed names, an existing
 * script file. What it cannot judge is checked after the parse: the WxH and T:FILE texts, options
 * that belong together, and numbers that must be finite. The first check that fails returns at
 * once, so a bad command line yields a single message.
 */
#include "game/scenes/app_options.h"

#include "engine/core/float_chars.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

#include <CLI/CLI.hpp>

namespace game {
namespace {

// Both numbers must use up their whole part of the text: "800x600x2" splits at the first 'x' and
// fails because "600x2" stops early. Either output may already be written when this returns false,
// so the caller must not use them then.
bool ParseScreen(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto parse = [](std::string_view s, int& out) {
        auto r = std::from_chars(s.data(), s.data() + s.size(), out);
        return r.ec == std::errc() && r.ptr == s.data() + s.size();
    };
    std::string_view sv(text);
    return parse(sv.substr(0, x), w) && parse(sv.substr(x + 1), h) && w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}

bool ParseShot(const std::string& text, ScreenshotRequest& out) {
    auto colon = text.find(':');
    if (colon == std::string::npos || colon + 1 >= text.size()) return false;
    double t = 0;
    auto r = engine::FromChars(text.data(), text.data() + colon, t);
    if (r.ec != std::errc() || r.ptr != text.data() + colon || !std::isfinite(t) || t < 0) return false;
    out.time = t;
    out.file = text.substr(colon + 1);
    return true;
}

}  // namespace

ParseResult ParseAppOptions(int argc, char** argv, const std::string& defaultAssetsDir) {
    AppOptions o;
    o.assetsDir = defaultAssetsDir;
    CLI::App app{"Flickmoor, a side-on physics golf game"};
    app.name("flickmoor");
    // The default takes the same path as a given size, through ParseScreen.
    std::string screen = "1920x1080";
    std::vector<std::string> shots;
    // The -1 never reaches the options: both values are copied only when they were given.
    int chapter = -1, level = -1;
    double clock = 0;
    app.add_flag("--headless", o.headless, "Run without a window, as fast as possible, at 1/60 s per frame");
    app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 toggles)");
    app.add_option("--scene", o.scene, "Scene to open: MainGame or LevelSelect")
        ->check(CLI::IsMember({"MainGame", "LevelSelect"}));
    auto* chapterOpt = app.add_option("--chapter", chapter, "Chapter of the level to open (0-15)")->check(CLI::Range(0, 15));
    auto* levelOpt = app.add_option("--level", level, "Level within the chapter (0-9)")->check(CLI::Range(0, 9));
    auto* assetsOpt = app.add_option("--assets", o.assetsDir, "Packaged resources folder");
    app.add_option("--data-dir", o.dataDir, "Folder of the saved progress");
    app.add_option("--script", o.scriptFile, "Timed input, JSON lines")->check(CLI::ExistingFile);
    app.add_option("--seconds", o.seconds, "Game seconds to run headless")->check(CLI::Range(0.0, 36000.0));
    app.add_option("--trace", o.traceTarget, "Write the trace to FILE ('-' for stdout)");
    app.add_option("--screen", screen, "Screen size WxH");
    app.add_option("--screenshot", shots, "T:FILE.png, a screenshot at game time T (repeatable)");
    app.add_option("--png-level", o.pngLevel, "zlib level of the screenshots: 1 fast (default) .. 9 smallest")
        ->check(CLI::Range(0, 9));
    app.add_option("--environment", o.environment, "Look override")
        ->check(CLI::IsMember({"HillDay", "HillNight", "Desert", "Winter", "Volcano"}));
    app.add_option("--seed", o.seed, "Random seed");
    auto* clockOpt = app.add_option("--clock", clock, "Wall clock at start, in Unix seconds");
    app.add_option("--ads", o.adsMode, "Rewarded videos: normal, never, always, skip")
        ->check(CLI::IsMember({"normal", "never", "always", "skip"}));
    app.add_option("--analytics", o.analyticsMode, "Analytics check result: available or unavailable")
        ->check(CLI::IsMember({"available", "unavailable"}));

    // CallForHelp derives from ParseError, so it has to be caught first; the other way round
    // --help would end as an error with code 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return {std::nullopt, 0, app.help()};
    } catch (const CLI::ParseError& e) {
        std::string what = e.what();
        return {std::nullopt, 2, "flickmoor: " + what + " (see --help)"};
    }
    if (!ParseScreen(screen, o.screenWidth, o.screenHeight))
        return {std::nullopt, 2, "flickmoor: --screen wants WxH with sides from 64 to 16384, got '" + screen + "'"};
    for (auto& s : shots) {
        ScreenshotRequest r;
        if (!ParseShot(s, r)) return {std::nullopt, 2, "flickmoor: --screenshot wants T:FILE.png, got '" + s + "'"};
        o.screenshots.push_back(r);
    }
    // A chapter without a level, or the reverse, names no level to open.
    if (chapterOpt->count() != levelOpt->count())
        return {std::nullopt, 2, "flickmoor: --chapter and --level go together"};
    if (chapterOpt->count()) {
        o.chapter = chapter;
        o.level = level;
    }
    // Presence is asked of the option, not of the value, because 0 is a valid clock.
    if (clockOpt->count()) {
        if (!std::isfinite(clock) || clock < 0) return {std::nullopt, 2, "flickmoor: --clock wants Unix seconds"};
        o.clockEpoch = clock;
    }
    // NaN compares false with both ends of a range, so a range check alone can let it through, and
    // the headless loop, which ends once its time is greater than `seconds`, would never stop.
    if (!std::isfinite(o.seconds)) return {std::nullopt, 2, "flickmoor: --seconds must be finite"};
    // A folder that is not there would open a game with nothing to play.
    std::error_code ec;
    // Only a folder named on the command line is checked; the default passes as it is. With `ec` a
    // failing file system call counts as "not a folder" instead of throwing.
    if (assetsOpt->count() && !std::filesystem::is_directory(o.assetsDir, ec))
        return {std::nullopt, 2, "flickmoor: --assets: no resources folder at '" + o.assetsDir + "'"};
    return {o, 0, ""};
}

}  // namespace game
