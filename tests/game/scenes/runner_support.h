#pragma once
// Runs the game binary headless and reads its trace, for scene tests.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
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

/// A fresh folder for one test in the temp folder, removed with all it holds when the test
/// is done with it (it goes out of scope).
class TempFolder : public std::filesystem::path {
public:
    explicit TempFolder(std::filesystem::path where) : std::filesystem::path(std::move(where)) {
        std::filesystem::remove_all(*this);
        std::filesystem::create_directories(*this);
    }
    TempFolder(TempFolder&& other) noexcept : std::filesystem::path(std::move(other)) { other.clear(); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    TempFolder& operator=(TempFolder&&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        if (!empty()) std::filesystem::remove_all(*this, ignored);
    }
};

inline TempFolder TempDir(const std::string& name) {
    return TempFolder(std::filesystem::temp_directory_path() / ("flickmoor-test-" + name + "-" + std::to_string(::getpid())));
}

/// A copy of the game's assets under `dir` without one level's two files: a level the map
/// shows whose files are missing. (A copy, not links: the game refuses resources that
/// resolve outside its assets folder.)
inline std::string AssetsWithoutLevel(const std::filesystem::path& dir, int level) {
    namespace fs = std::filesystem;
    const fs::path to = dir / "assets";
    fs::copy(FLICKMOOR_ASSETS_DIR, to, fs::copy_options::recursive);
    const std::string n = std::to_string(level);
    fs::remove(to / "Map" / ("Level_" + n + ".json"));
    fs::remove(to / "Map" / ("Level_json_" + n + ".json"));
    return to.string();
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
