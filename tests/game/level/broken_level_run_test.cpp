#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/game/scenes/runner_support.h"

namespace {

namespace fs = std::filesystem;

// The game run on a copy of its resources in which level 0's data file is broken in a
// given way: the level is refused with one error, no turn opens, and the run ends normally.
void ExpectRefusedWithoutATurn(const std::string& name, const std::string& dataText) {
    const auto dir = runner_support::TempDir("broken-" + name);
    const fs::path assets = dir / "assets";
    fs::copy(FLICKMOOR_ASSETS_DIR, assets, fs::copy_options::recursive);
    std::ofstream(assets / "Map" / "Level_json_0.json", std::ios::trunc) << dataText;
    fs::create_directories(dir / "data");
    auto run = runner_support::RunGame("--scene MainGame --chapter 0 --level 0 --seconds 4 --assets " + assets.string() +
                                           " --data-dir " + (dir / "data").string(),
                                       dir);
    EXPECT_EQ(run.exitCode, 0) << name << ": " << run.stderrText;
    EXPECT_EQ(run.Events("error").size(), 1u) << name;
    EXPECT_TRUE(run.Events("level").empty()) << name;
    EXPECT_TRUE(run.Events("balls").empty()) << name;
    for (const auto& e : run.Events("state")) EXPECT_NE(e.value("value", ""), "Playing") << name;
    if (!run.Events("error").empty()) {
        const std::string message = run.Events("error")[0].value("message", "");
        EXPECT_NE(message.find("level 0"), std::string::npos) << name;
        // The reason comes with it, for the log and the error screen.
        EXPECT_NE(message.find("could not be built: "), std::string::npos) << name << ": " << message;
    }
    fs::remove_all(dir);
}

TEST(BrokenLevel, MalformedDataFileOpensNoTurn) {
    ExpectRefusedWithoutATurn("malformed", "{\"dynamicObjectDatas\": [{\"prefabName\": ");
}

TEST(BrokenLevel, EscapingTemplateNameOpensNoTurn) {
    ExpectRefusedWithoutATurn(
        "escape",
        R"({"dynamicObjectDatas": [{"objectType": 0, "prefabName": "../Map/Level_1",
            "localPosition": {"x": 0, "y": 0, "z": 0}, "localScale": {"x": 1, "y": 1, "z": 1},
            "localEulerAngles": {"x": 0, "y": 0, "z": 0}}]})");
}

TEST(BrokenLevel, ACourseWithoutATeeOpensNoTurn) {
    ExpectRefusedWithoutATurn(
        "no-tee",
        R"({"dynamicObjectDatas": [{"objectType": 2, "prefabName": "Hole",
            "localPosition": {"x": 10, "y": -4, "z": 0}, "localScale": {"x": 1, "y": 1, "z": 1},
            "localEulerAngles": {"x": 0, "y": 0, "z": 0}}]})");
}

}  // namespace
