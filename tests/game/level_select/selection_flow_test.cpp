// The selection scene through the game binary, as a player meets it from a fresh install:
// the home screen, the first play straight into level #1, the way back to the map and the
// marker moving on after a win, a level without its files, and a broken map file.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../scenes/runner_support.h"
#include "engine/store/sqlite_key_value_store.h"
#include "game/core/game_constants.h"

namespace {

using GameRun = runner_support::Run;
using runner_support::RunGame;
using K = game::GameConstants;

std::string Assets() {
    // A value set in the environment at run time wins over the directory compiled in; just an
    // unset variable falls back to the compiled one.
    const char* env = std::getenv("FLICKMOOR_ASSETS");
    return env ? env : FLICKMOOR_ASSETS_DIR;
}

struct Pixel {
    double x, y;
};

/// Device pixels (y down) of a level node on the map's centre page, 1920 x 1080.
Pixel NodePixel(int chapter, int level) {
    std::ifstream in(Assets() + "/LevelSelect/Level_select_data.json");
    // Parsing throws on a missing or malformed file, so a bad data file fails the calling test
    // here, before the game is started.
    auto data = nlohmann::json::parse(in);
    auto p = data["chapterItemInfos"][chapter]["levelItemInfos"][level]["nodePosition"];
    // The view is 20 units tall, which gives 54 pixels a unit. Map y points up and pixel y down,
    // hence the minus: a node at (1, 2) lands on pixel (1014, 432).
    const double ppu = 1080.0 / 20.0;
    return {960 + p["x"].get<double>() * ppu, 540 - p["y"].get<double>() * ppu};
}

// Builds one line of the input script, newline included, so lines can be joined by plain
// concatenation. The device field is written for a mouse only; without it the runner's default
// applies.
std::string PointerLine(double t, const char* action, Pixel p, bool mouse = false) {
    std::ostringstream s;
    s << "{\"t\": " << t << ", \"do\": \"" << action << "\", \"x\": " << p.x << ", \"y\": " << p.y
      << (mouse ? ", \"device\": \"mouse\"" : "") << "}\n";
    return s.str();
}

// Press and release share one point, so the gesture has no travel that could turn it into a swipe.
// Both indices count from 0. The tap is aimed right only while the map shows this chapter as its
// centre page.
std::string NodeTap(int chapter, int level, double t) {
    const Pixel p = NodePixel(chapter, level);
    return PointerLine(t, "down", p) + PointerLine(t + 0.05, "up", p);
}

// Lists one field of the matching events in the order the run reports them. Strings are taken bare
// and other values through dump(), so the number 1 becomes "1" and both kinds compare with plain
// text.
std::vector<std::string> Values(const GameRun& r, const std::string& event, const std::string& field) {
    std::vector<std::string> out;
    for (auto& e : r.Events(event)) out.push_back(e[field].is_string() ? e[field].get<std::string>() : e[field].dump());
    return out;
}

// Gives the time of the first event whose field has this text, or -1 if there is none. Callers
// therefore test for > 0 to ask whether it happened.
double TimeOf(const GameRun& r, const std::string& event, const std::string& field, const std::string& value) {
    for (auto& e : r.Events(event))
        if ((e[field].is_string() ? e[field].get<std::string>() : e[field].dump()) == value) return e["t"];
    return -1;
}

// Writes saved progress before the game starts. It has to run ahead of RunGame, and the run must
// get the same dir / "data" as its data directory, or the game won't see these values.
void Seed(const std::filesystem::path& dir, std::initializer_list<std::pair<std::string_view, int>> values) {
    auto store = engine::SqliteKeyValueStore::Open(dir / "data" / "progress.db");
    for (auto& [k, v] : values) store->SetInt(k, v);
}

TEST(SelectionFlow, FreshInstallPlaysLevelOneFirstAndComesBackToTheMapWithTheMarkerMovingOn) {
    auto dir = runner_support::TempDir("selection-fresh");
    // The times leave room for each load and animation: the shot comes after the first load, and
    // the node is tapped 3.5 s after the win popup's click, once the map is back. NodeTap(0, 1) is
    // the second node, as its indices start at 0.
    const std::string script =
        "{\"t\": 0.5, \"do\": \"click\", \"target\": \"PlayButton\"}\n"
        "{\"t\": 5.1, \"do\": \"shot\", \"dx\": 3, \"dy\": 2}\n"
        "{\"t\": 13.5, \"do\": \"click\", \"target\": \"BtnWinLevelSelect\"}\n" +
        NodeTap(0, 1, 17.0) + "{\"t\": 17.8, \"do\": \"click\", \"target\": \"LevelPopupPlay\"}\n";
    GameRun r = RunGame("--assets " + Assets() + " --data-dir " + (dir / "data").string() + " --seconds 20.5", dir, script);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(Values(r, "scene", "name"), (std::vector<std::string>{"LevelSelect", "MainGame", "LevelSelect", "MainGame"}));
    // Home first; the first play skips the map; coming back opens the map directly.
    EXPECT_EQ(Values(r, "screen", "name"), (std::vector<std::string>{"Home", "ChapterMap"}));
    EXPECT_EQ(Values(r, "loading", "type"), (std::vector<std::string>{"MainGame", "Home", "MainGame"}));
    // Level events count from 0, while level_node and popup events count from 1: the level
    // reported here as "1" is node number 2 below.
    EXPECT_EQ(Values(r, "level", "number"), (std::vector<std::string>{"0", "1"}));
    // The fixed shot depends on the course and the physics. If either changes so that it misses,
    // this stops the test with a clear message instead of failing on the marker.
    ASSERT_GT(TimeOf(r, "ball", "value", "Win"), 0) << "the scripted shot no longer holes level #1";
    // The marker starts on node 1 (level 0) and moves on to node 2 (level 1).
    const double shrink = TimeOf(r, "marker", "action", "shrink");
    const double grow = TimeOf(r, "marker", "action", "grow");
    const double still = TimeOf(r, "marker", "action", "still");
    ASSERT_GT(shrink, 0) << "no marker move: the level was not won";
    EXPECT_EQ(r.Events("marker")[0]["level"], 0);
    EXPECT_EQ(r.Events("marker")[1]["level"], 1);
    // With a shrink at 14.00 s, the grow is due at 14.65 s and the rest at 15.15 s, so the growing
    // itself takes 0.5 s. The tolerance is a little over one frame at 60 frames a second.
    EXPECT_NEAR(grow - shrink, 0.65, 0.02);
    EXPECT_NEAR(still - shrink, 1.15, 0.02);
    auto maps = r.Events("chapter_map");
    // There is one map event for each of the two visits to LevelSelect, even though the first
    // visit showed the home screen. The size is asserted first because the next check reads
    // maps[1].
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_EQ(maps[1]["chapter"], 0);
    // The second node chosen on the map, its popup, and the level it plays.
    auto nodes = r.Events("level_node");
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0]["number"], 2);
    EXPECT_EQ(TimeOf(r, "popup", "level", "2") > 0, true);
}

TEST(SelectionFlow, LeavingALevelUnwonLeavesTheMarkerWhereItWas) {
    auto dir = runner_support::TempDir("selection-unwon");
    const std::string script =
        "{\"t\": 0.5, \"do\": \"click\", \"target\": \"PlayButton\"}\n"
        "{\"t\": 5.0, \"do\": \"click\", \"target\": \"BtnPause\"}\n"
        "{\"t\": 5.5, \"do\": \"click\", \"target\": \"BtnPauseLevelSelect\"}\n";
    GameRun r = RunGame("--assets " + Assets() + " --data-dir " + (dir / "data").string() + " --seconds 9", dir, script);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(Values(r, "scene", "name"), (std::vector<std::string>{"LevelSelect", "MainGame", "LevelSelect"}));
    EXPECT_EQ(Values(r, "screen", "name"), (std::vector<std::string>{"Home", "ChapterMap"}));
    // Marker events belong to a win, so leaving through the pause menu must produce none at all,
    // not even a move that ends on the same node.
    EXPECT_TRUE(r.Events("marker").empty());
    auto maps = r.Events("chapter_map");
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_EQ(maps[1]["chapter"], 0);
    EXPECT_EQ(maps[1]["level"], 0);
}

TEST(SelectionFlow, ALevelWithoutItsFilesShowsTheErrorStateAndLeadsBackToTheMap) {
    auto dir = runner_support::TempDir("selection-nofiles");
    // Level index 10 is the first of chapter index 1, with ten levels to a chapter. It must be
    // unlocked to be chosen, and its chapter selected so that the map opens on the page NodeTap
    // aims at.
    Seed(dir, {{K::DATA_MAX_LEVEL_UNLOCKED, 10}, {K::DATA_SELECTED_CHAPTER, 1}, {K::DATA_FIRST_TIME_PLAY, 1}});
    const std::string script = "{\"t\": 0.5, \"do\": \"click\", \"target\": \"PlayButton\"}\n" + NodeTap(1, 0, 2.8) +
                               "{\"t\": 3.5, \"do\": \"click\", \"target\": \"LevelPopupPlay\"}\n"
                               "{\"t\": 6.0, \"do\": \"click\", \"target\": \"ErrorQuit\"}\n";
    GameRun r = RunGame("--assets " + runner_support::AssetsWithoutLevel(dir, 10) + " --data-dir " + (dir / "data").string() + " --seconds 7", dir, script);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    // Not the first play: the home screen's play button opens the map behind the loading bar.
    EXPECT_EQ(Values(r, "loading", "type"), (std::vector<std::string>{"LevelSelect", "MainGame"}));
    EXPECT_EQ(Values(r, "scene", "name"), (std::vector<std::string>{"LevelSelect", "MainGame", "LevelSelect"}));
    // The node number is 1 * 10 + 0 + 1 = 11 for level index 10, the one whose files were left
    // out. at() throws if no node was chosen, which fails the test cleanly.
    EXPECT_EQ(r.Events("level_node").at(0)["number"], 11);
    EXPECT_FALSE(r.Events("error_screen").empty());
    EXPECT_EQ(Values(r, "screen", "name").back(), "ChapterMap");
}

TEST(SelectionFlow, ACoinVideoWatchedOnTheHomeScreenUpdatesTheCoinCounter) {
    auto dir = runner_support::TempDir("selection-video");
    const std::string script =
        "{\"t\": 4.0, \"do\": \"click\", \"target\": \"CoinVideoButton\"}\n"
        "{\"t\": 5.0, \"do\": \"ad\", \"result\": \"complete\"}\n";
    GameRun r = RunGame("--assets " + Assets() + " --data-dir " + (dir / "data").string() + " --seconds 5.5", dir, script);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    // The exact list also shows that the click alone pays nothing and that the completed video
    // pays once.
    EXPECT_EQ(Values(r, "coins", "value"), (std::vector<std::string>{"0", "50"}));
}

TEST(SelectionFlow, ABrokenMapFileIsReportedAndTheGameCarriesOn) {
    struct Case {
        const char* name;
        std::string text;
    };
    // An empty text means that no file is written. The other two separate a file that can't be
    // parsed from one that parses but holds no chapters.
    const Case cases[] = {
        {"missing", ""},
        {"not JSON", "{\"chapterItemInfos\": ["},
        {"too few chapters", "{\"chapterItemInfos\": []}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dir = runner_support::TempDir("selection-broken");
        auto assets = dir / "assets";
        std::filesystem::create_directories(assets / "LevelSelect");
        if (!c.text.empty()) std::ofstream(assets / "LevelSelect" / "Level_select_data.json") << c.text;
        const std::string script =
            "{\"t\": 0.5, \"do\": \"click\", \"target\": \"PlayButton\"}\n"
            "{\"t\": 1.0, \"do\": \"click\", \"target\": \"HomeOptionsButton\"}\n";
        GameRun r = RunGame("--assets " + assets.string() + " --data-dir " + (dir / "data").string() + " --seconds 2", dir, script);
        EXPECT_EQ(r.exitCode, 0) << r.stderrText;
        // A failed assertion here leaves the whole test, so the remaining cases are not run; the
        // trace names the case that failed.
        ASSERT_FALSE(r.Events("error").empty());
        EXPECT_EQ(Values(r, "scene", "name"), (std::vector<std::string>{"LevelSelect"}));
        EXPECT_TRUE(r.Events("loading").empty());  // no first level to start
    }
}

TEST(SelectionFlow, APressAndReleaseInOneFrameOnANodeChoosesIt) {
    for (bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "mouse" : "touch");
        auto dir = runner_support::TempDir("selection-quick-tap");
        Seed(dir, {{K::DATA_FIRST_TIME_PLAY, 0}});
        const Pixel node = NodePixel(0, 0);
        // Both lines carry the same time, so the press is already over when the frame handles it.
        // Code that merely looked at whether the pointer is held would miss this tap.
        const std::string script = PointerLine(0.5, "down", node, mouse) + PointerLine(0.5, "up", node, mouse);
        GameRun r = RunGame("--assets " + Assets() + " --scene LevelSelect --chapter 0 --level 0 --data-dir " +
                                (dir / "data").string() + " --seconds 1",
                            dir, script);
        // The results are already held in r, so the folder can go before the assertions, which
        // might return early and leave it behind.
        std::filesystem::remove_all(dir);
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        EXPECT_EQ(Values(r, "level_node", "number"), (std::vector<std::string>{"1"}));
        EXPECT_GT(TimeOf(r, "popup", "level", "1"), 0);
    }
}

// A drag that starts and ends inside a node is a swipe once it is long enough: it pages the
// map (or does nothing) and never also opens the node it started on.
TEST(SelectionFlow, ADragOnANodeIsATapOrASwipeNeverBoth) {
    struct Case {
        double dx, dy;  // device pixels over three frames
        int page;       // the chapter paged to, -1 for none
        bool tapped;
    };
    // From chapter 2, a 40 pixel drag left pages on to 3 and one to the right pages back to 1. A
    // 30 pixel upward drag is too long for a tap but pages nowhere, and 10 pixels sideways still
    // counts as a tap.
    const Case cases[] = {{-40, 0, 3, false}, {40, 0, 1, false}, {0, -30, -1, false}, {10, 0, -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        auto dir = runner_support::TempDir("selection-drag-node");
        Seed(dir, {{K::DATA_MAX_LEVEL_UNLOCKED, 40}, {K::DATA_FIRST_TIME_PLAY, 0}});
        const Pixel from = NodePixel(2, 5);
        std::string script = PointerLine(0.5, "down", from);
        // The travel is split into thirds, and the release carries the last one. For dx = -40 the
        // pointer is at about -13.3, -26.7 and -40 at 0.52, 0.54 and 0.56 s, so the full length is
        // reached only on release.
        for (int i = 1; i <= 3; ++i)
            script += PointerLine(0.5 + 0.02 * i, i < 3 ? "move" : "up", {from.x + c.dx * i / 3, from.y + c.dy * i / 3});
        GameRun r = RunGame("--assets " + Assets() + " --scene LevelSelect --chapter 2 --level 5 --data-dir " +
                                (dir / "data").string() + " --seconds 1.2",
                            dir, script);
        std::filesystem::remove_all(dir);
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        EXPECT_EQ(Values(r, "chapter_page", "chapter"),
                  c.page < 0 ? std::vector<std::string>{} : std::vector<std::string>{std::to_string(c.page)});
        // Chapter index 2 and level index 5 make node number 2 * 10 + 5 + 1 = 26. Checked together
        // with the page event above, this catches a drag that both pages and opens a node.
        EXPECT_EQ(Values(r, "level_node", "number"), c.tapped ? std::vector<std::string>{"26"} : std::vector<std::string>{});
        EXPECT_EQ(TimeOf(r, "popup", "name", "UIPopupSelectLevel") > 0, c.tapped);
    }
}

}  // namespace
