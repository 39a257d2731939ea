// A game in a window writes its trace as it goes: killed mid-run, the trace file already
// holds what happened up to then.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/game/scenes/runner_support.h"

extern char** environ;

namespace {

std::vector<nlohmann::json> TraceLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded()) out.push_back(std::move(j));
    }
    return out;
}

TEST(WindowTrace, AKilledWindowedRunKeepsTheTraceUpToThatMoment) {
    const auto dir = runner_support::TempDir("window-trace");
    const auto trace = dir / "trace.jsonl";
    const std::string bin = runner_support::Binary(), data = (dir / "data").string(), traceArg = trace.string();
    std::vector<std::string> args = {bin,     "--scene", "MainGame", "--chapter", "0",     "--level",
                                     "0",     "--data-dir", data,    "--trace",   traceArg, "--screen", "480x270"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, bin.c_str(), nullptr, nullptr, argv.data(), environ), 0);

    // The level opens in a window of its own; its `level` line is on disk while it still runs.
    bool seen = false, exited = false;
    int status = 0;
    for (int i = 0; i < 200 && !seen && !exited; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (const auto& e : TraceLines(trace)) seen = seen || e.value("event", "") == "level";
        exited = waitpid(pid, &status, WNOHANG) == pid;
    }
    if (!exited) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    if (exited && WIFEXITED(status) && WEXITSTATUS(status) == 3) GTEST_SKIP() << "no display to open a window on";
    EXPECT_FALSE(exited) << "the windowed game ended by itself";
    EXPECT_TRUE(seen) << "nothing of the level in the trace while the game ran";
}

}  // namespace
