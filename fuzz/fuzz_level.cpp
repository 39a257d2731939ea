// A level template, its data file and one map item ("MapItems/Rock"), as three parts of one
// input, built by the real play scene of a headless run and played for a few frames.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "fuzz/fuzz_input.h"
#include "game/scenes/session.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Assets() {
    static const fs::path dir = [] {
        const fs::path d = fuzz::ScratchDir() / "assets";
        fs::remove_all(d);
        fs::copy(FLICKMOOR_ASSETS_DIR, d, fs::copy_options::recursive);
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        spdlog::set_level(spdlog::level::off);
        return true;
    }();
    (void)quiet;
    const auto parts = fuzz::SplitParts(data, size, 3);
    fuzz::WriteFile(Assets() / "Map" / "Level_0.json", parts[0]);
    fuzz::WriteFile(Assets() / "Map" / "Level_json_0.json", parts[1]);
    fuzz::WriteFile(Assets() / "MapItems" / "Rock.json", parts[2]);
    // One run of the game for the whole process, as a player restarting levels: each input
    // reloads the play scene, which builds the level again from the files just written.
    static game::Session* session = nullptr;
    if (!session) {
        game::AppOptions options;
        options.headless = true;
        options.scene = "MainGame";
        options.chapter = 0;
        options.level = 0;
        options.assetsDir = Assets().string();
        options.dataDir = (fuzz::ScratchDir() / "data").string();
        options.adsMode = "never";
        session = new game::Session(options);  // lives until the process ends
        std::string error;
        if (!session->Start(error)) std::abort();
    } else {
        engine::Engine& e = session->GetEngine();
        if (auto* resources = e.GetService<engine::Resources>()) resources->ClearCache();
        e.Scenes().LoadScene("MainGame");
        e.Scenes().ActivatePending();
    }
    // Enough frames for the course to be dressed, drawn into the frame's lists and stepped.
    for (int i = 0; i < 5; ++i) session->GetEngine().Tick(1.0f / 60.0f);
    return 0;
}
