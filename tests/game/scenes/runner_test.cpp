/*
 * Launches the game as a child process without a window and judges it from outside, by exit code,
 * stderr text and JSON trace. RunGame waits for the process to end and loads its trace and stderr
 * into a Run; Events then picks trace lines by name, and StateAt turns the state events into the
 * state at a given time. The tests cover when play opens, that equal input gives an equal trace,
 * and how bad arguments or scripts are refused. Files in a test's folder are overwritten by the
 * next run there, which does no harm because each Run is already in memory.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/game/scenes/runner_support.h"

using runner_support::RunGame;
using runner_support::TempDir;

namespace {

// The last state event at or before t wins, so the trace must be in time order; before the first
// event the answer is "None". With Pausing at 1.0 and Playing at 3.0, asking for 2.4 gives
// Pausing.
std::string StateAt(const runner_support::Run& run, double t) {
    std::string state = "None";
    // The 1e-9 lets an event count when rounding has put its time a hair after t.
    for (auto& e : run.Events("state"))
        if (e["t"].get<double>() <= t + 1e-9) state = e["value"].get<std::string>();
    return state;
}

TEST(HeadlessRunnerTest, IntroductionOpensPlayAfterTwoPointThreeSeconds) {
    auto dir = TempDir("intro");
    auto run = RunGame("--scene MainGame --chapter 0 --level 0 --seconds 3 --data-dir " + (dir / "data").string(), dir);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_FALSE(run.Events("scene").empty());
    EXPECT_EQ(run.Events("scene")[0]["name"], "MainGame");
    // 2.28 is a little more than one frame (about 0.017 s) before 2.3, so play opening a frame
    // early does not fail here.
    EXPECT_EQ(StateAt(run, 2.28), "None");
    // A fresh profile plays its first level with the first-play tutorial, state Playing.
    EXPECT_EQ(StateAt(run, 2.3 + 1 / 60.0), "Playing");
    auto states = run.Events("state");
    ASSERT_FALSE(states.empty());
    // The last state event is the opening itself, so this also fails if the state changes again
    // before the run ends at 3 s.
    EXPECT_NEAR(states.back()["t"].get<double>(), 2.3, 1 / 60.0 + 1e-6);
}

// Each run gets its own folder, so the second cannot start from progress the first one saved. The
// whole traces are compared, times included, which means nothing that differs between the folders,
// such as their paths, may be written to the trace.
TEST(HeadlessRunnerTest, SameArgumentsGiveTheSameTrace) {
    auto dirA = TempDir("detA");
    auto dirB = TempDir("detB");
    auto a = RunGame("--scene MainGame --chapter 0 --level 1 --seconds 4 --seed 3 --data-dir " + (dirA / "data").string(), dirA);
    auto b = RunGame("--scene MainGame --chapter 0 --level 1 --seconds 4 --seed 3 --data-dir " + (dirB / "data").string(), dirB);
    ASSERT_EQ(a.exitCode, 0);
    EXPECT_EQ(a.trace, b.trace);
}

struct BadRun {
    const char* name;
    std::string args;
    std::string script;  // empty: none
    // A fragment is enough: the option, path or script line at fault, not the full wording.
    const char* says;    // part of the one error line
};

// Every way a run can be asked wrongly ends before the first frame with exit code 2 and one
// line on stderr that says what was wrong.
TEST(HeadlessRunnerTest, BadArgumentsAndScriptsExitWithTwoAndOneLine) {
    auto dir = TempDir("bad");
    const std::string data = " --data-dir " + (dir / "data").string();
    const std::vector<BadRun> cases = {
        {"unknown scene", "--scene Nowhere", "", "--scene"},
        {"chapter out of range", "--scene MainGame --chapter 16 --level 0", "", "--chapter"},
        {"level out of range", "--scene MainGame --chapter 0 --level 10", "", "--level"},
        {"negative chapter", "--scene MainGame --chapter -1 --level 0", "", "--chapter"},
        {"chapter without level", "--scene MainGame --chapter 3", "", "--level"},
        {"unusable data folder", "--scene MainGame --data-dir /proc/forbidden", "", "/proc/forbidden"},
        {"missing script", "--scene MainGame --script /no/such/script.jsonl", "", "script"},
        {"missing resources folder", "--scene MainGame --assets /nonexistent" + data, "", "/nonexistent"},
        {"resources folder that is a file", "--assets " + std::string(FLICKMOOR_SOURCE_DIR) + "/README.md" + data, "",
         "README.md"},
        {"seconds not a number", "--scene MainGame --seconds soon", "", "--seconds"},
        {"negative clock", "--scene MainGame --clock -5" + data, "", "--clock"},
        {"screen without height", "--screen 800" + data, "", "--screen"},
        {"unknown action", "--scene MainGame" + data, "{\"t\": 0, \"do\": \"jump\"}\n", "unknown action"},
        {"line that is not JSON", "--scene MainGame" + data, "{\"t\": 0, \"do\": \"key\", \"key\": \"Space\"}\n{t: 1}\n", "line 2"},
        {"pointer without y", "--scene MainGame" + data, "{\"t\": 0, \"do\": \"down\", \"x\": 5}\n", "\"y\""},
        {"negative time", "--scene MainGame" + data, "{\"t\": -1, \"do\": \"key\", \"key\": \"Space\"}\n", "\"t\""},
    };
    for (const BadRun& c : cases) {
        auto run = RunGame(c.args, dir, c.script);
        EXPECT_EQ(run.exitCode, 2) << c.name;
        // Trailing newlines are stripped first, so that a newline still found below means a second
        // line of output.
        std::string err = run.stderrText;
        while (!err.empty() && err.back() == '\n') err.pop_back();
        EXPECT_FALSE(err.empty()) << c.name;
        EXPECT_EQ(err.find('\n'), std::string::npos) << c.name << ": more than one line:\n" << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.name << ": " << err;
        // A refused run must not get as far as loading a level, which would leave a state event.
        EXPECT_TRUE(run.Events("state").empty()) << c.name << ": the level started anyway";
    }
}

// The script is well formed and passes the parser; it is the button that does not exist. The run
// therefore leaves an error event in its trace as well as exit code 2.
TEST(HeadlessRunnerTest, ActionsForMachineryThatIsMissingAreRefused) {
    auto dir = TempDir("missing");
    auto run = RunGame("--scene MainGame --seconds 1 --data-dir " + (dir / "data").string(), dir,
                       "{\"t\": 0.5, \"do\": \"click\", \"target\": \"NoSuchButton\"}\n");
    EXPECT_EQ(run.exitCode, 2);
    ASSERT_FALSE(run.Events("error").empty());
}

// A script that asks for something the game cannot do at that moment stops the run there:
// the error is in the trace at that time and nothing after it runs.
TEST(HeadlessRunnerTest, AnImpossibleActionStopsTheRunAtItsTime) {
    struct Case {
        const char* name;
        std::string script;
    };
    const std::vector<Case> cases = {
        {"unknown click target", "{\"t\": 0.5, \"do\": \"click\", \"target\": \"NoSuchButton\"}\n"},
        {"ad with no video showing", "{\"t\": 0.5, \"do\": \"ad\", \"result\": \"complete\"}\n"},
    };
    for (const Case& c : cases) {
        // Made inside the loop, the folder is removed after each case, so no saved data or trace
        // carries over to the next.
        auto dir = TempDir("impossible");
        auto run = RunGame("--scene MainGame --chapter 0 --level 0 --seconds 3 --data-dir " + (dir / "data").string(),
                           dir, c.script);
        EXPECT_EQ(run.exitCode, 2) << c.name;
        const auto errors = run.Events("error");
        ASSERT_EQ(errors.size(), 1u) << c.name;
        // Actions are carried out on frames, so the error may be stamped up to one frame (1/60 s)
        // away from the time in the script.
        EXPECT_NEAR(errors[0]["t"].get<double>(), 0.5, 1 / 60.0 + 1e-3) << c.name;
        EXPECT_NE(errors[0]["message"].get<std::string>().find("line 1"), std::string::npos) << c.name;
        // Every trace line is read for its time, so each kind of event has to carry "t". The run
        // was asked for 3 s; a line later than about 0.518 s shows that it went on.
        for (const auto& line : run.trace)
            EXPECT_LE(line["t"].get<double>(), 0.5 + 1 / 60.0 + 1e-3) << c.name << ": the run went on after the error";
        // The same message has to reach both places: the trace and stderr.
        EXPECT_NE(run.stderrText.find(errors[0]["message"].get<std::string>()), std::string::npos) << c.name;
    }
}

TEST(HeadlessRunnerTest, TheClockStartsAtTheGivenDateOrAFixedOne) {
    auto dir = TempDir("clock");
    // The string ends with --data-dir, so the folder must be the first thing appended and other
    // options come after it.
    const std::string base = "--scene MainGame --chapter 0 --level 0 --seconds 0.5 --data-dir ";
    auto given = RunGame(base + (dir / "a").string() + " --clock 1700000000", dir);
    ASSERT_EQ(given.exitCode, 0) << given.stderrText;
    ASSERT_EQ(given.Events("session").size(), 1u);
    EXPECT_DOUBLE_EQ(given.Events("session")[0]["clock"].get<double>(), 1700000000.0);

    // Without --clock the two runs are compared with each other and not with a written date, so
    // the fixed date can change without touching this test, as long as it is not the one given
    // above.
    auto fixed1 = RunGame(base + (dir / "b").string(), dir);
    auto fixed2 = RunGame(base + (dir / "c").string(), dir);
    ASSERT_EQ(fixed1.Events("session").size(), 1u);
    ASSERT_EQ(fixed2.Events("session").size(), 1u);
    EXPECT_EQ(fixed1.Events("session")[0]["clock"], fixed2.Events("session")[0]["clock"]) << "not the machine's time";
    EXPECT_NE(fixed1.Events("session")[0]["clock"], given.Events("session")[0]["clock"]);
}

TEST(HeadlessRunnerTest, AScriptedRunRepeatsExactly) {
    // A drag, a key press and an app pause with its resume, so that repeatability is checked with
    // each of these kinds of input and not just with an idle run.
    const std::string script =
        "{\"t\": 0.2, \"do\": \"down\", \"x\": 400, \"y\": 300}\n"
        "{\"t\": 0.3, \"do\": \"move\", \"x\": 420, \"y\": 340}\n"
        "{\"t\": 0.4, \"do\": \"up\", \"x\": 420, \"y\": 340}\n"
        "{\"t\": 0.5, \"do\": \"key\", \"key\": \"Space\"}\n"
        "{\"t\": 1.0, \"do\": \"app\", \"state\": \"pause\"}\n"
        "{\"t\": 1.5, \"do\": \"app\", \"state\": \"resume\"}\n";
    auto dirA = TempDir("repeatA");
    auto dirB = TempDir("repeatB");
    const std::string args = "--scene MainGame --chapter 0 --level 2 --seconds 3 --seed 9 --data-dir ";
    auto a = RunGame(args + (dirA / "data").string(), dirA, script);
    auto b = RunGame(args + (dirB / "data").string(), dirB, script);
    ASSERT_EQ(a.exitCode, 0) << a.stderrText;
    ASSERT_EQ(b.exitCode, 0) << b.stderrText;
    EXPECT_EQ(a.trace, b.trace);
    // Play normally opens at 2.3 s. Even if the half second of app pause delayed that, it would
    // open at 2.8, still before this check.
    EXPECT_EQ(StateAt(a, 3.0), "Playing");
}

// The pause button pressed during the introduction holds the level through the moment play
// would have opened (2.3 s); the resume button opens it.
TEST(HeadlessRunnerTest, APauseOverTheIntroductionsEndHoldsUntilResumed) {
    auto dir = TempDir("pause");
    auto run = RunGame("--scene MainGame --chapter 0 --level 0 --seconds 4 --data-dir " + (dir / "data").string(), dir,
                       "{\"t\": 1.0, \"do\": \"click\", \"target\": \"BtnPause\"}\n"
                       "{\"t\": 3.0, \"do\": \"click\", \"target\": \"BtnResume\"}\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    std::vector<std::string> values;
    for (auto& e : run.Events("state")) values.push_back(e["value"].get<std::string>());
    // The full list is compared, so a Playing that slipped in between the two clicks would fail
    // even if it lasted a single frame.
    EXPECT_EQ(values, (std::vector<std::string>{"None", "Pausing", "Playing"}));
    EXPECT_EQ(StateAt(run, 0.9), "None");
    EXPECT_EQ(StateAt(run, 1.1), "Pausing");
    // Just after 2.3 s, when play would have opened without the pause.
    EXPECT_EQ(StateAt(run, 2.4), "Pausing");
    EXPECT_EQ(StateAt(run, 2.95), "Pausing");
    EXPECT_EQ(StateAt(run, 3.1), "Playing");
    const auto states = run.Events("state");
    // Guards the index below: reading states[2] from a shorter list would be undefined.
    ASSERT_EQ(states.size(), 3u);
    // Three frames are 0.05 s, so play may open between 2.95 and 3.05.
    EXPECT_NEAR(states[2]["t"].get<double>(), 3.0, 3 / 60.0) << "play opens with the resume, not before";
}

}  // namespace
