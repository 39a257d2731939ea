/*
 * Starts the game through the shell and gathers what it leaves behind: exit code, trace and
 * stderr. A test makes a folder with TempDir and hands it to RunGame, which keeps the script,
 * trace and stderr files there and returns a Run to query by event name.
 */
#pragma once
// Runs the game binary headless and reads its trace, for scene tests.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace runner_support {

inline std::string Binary() {
    // The environment variable wins over the path built in at compile time.
    const char* env = std::getenv("FLICKMOOR_BIN");
    return env ? env : FLICKMOOR_BIN;
}

struct Run {
    int exitCode = -1;
    std::vector<nlohmann::json> trace;
    std::string stderrText;

    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (auto& e : trace)
            if (e.value("event", "") == name) out.push_back(e);
        return out;
    }
};

/// A fresh folder per test under the build tree's temp area.
inline std::filesystem::path TempDir(const std::string& name) {
    // The process id keeps test processes running side by side apart; a second call with the same
    // name in one process empties the first folder.
    auto dir = std::filesystem::temp_directory_path() / ("flickmoor-test-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

/// Runs `flickmoor --headless <args> --trace <file>` and parses the trace.
inline Run RunGame(const std::string& args, const std::filesystem::path& dir, const std::string& script = "") {
    Run r;
    auto traceFile = dir / "trace.jsonl";
    auto errFile = dir / "stderr.txt";
    std::string cmd = Binary() + " --headless " + args + " --trace " + traceFile.string();
    if (!script.empty()) {
        auto scriptFile = dir / "script.jsonl";
        // The unnamed stream closes at the end of this statement, so the script is complete before
        // the game starts.
        std::ofstream(scriptFile) << script;
        cmd += " --script " + scriptFile.string();
    }
    cmd += " 2>" + errFile.string() + " >/dev/null";
    int status = std::system(cmd.c_str());
    // -1 means no normal exit; real codes run from 0 to 255.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(traceFile);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) r.trace.push_back(nlohmann::json::parse(line, nullptr, false));
    std::ifstream err(errFile);
    r.stderrText.assign(std::istreambuf_iterator<char>(err), {});
    return r;
}

}  // namespace runner_support
