#include "game/scenes/session.h"

#include <filesystem>
#include <string>

#include <spdlog/spdlog.h>

#include "engine/store/data_dir.h"
#include "engine/store/sqlite_key_value_store.h"
#include "game/scenes/level_choice.h"
#include "game/scenes/scene_setup.h"
#include "game/scenes/scenes.h"
#include "game/scenes/service_setup.h"

namespace game {

Session::Session(const AppOptions& opts) : options(opts) {
    engine = std::make_unique<engine::Engine>(options.seed);
    engine->SetHeadless(options.headless);
    // A window stands still in the background, as the game does on a phone. A headless run
    // does not: its script is timed in game seconds, and its "app" action only tells the game.
    engine->SetFreezeInBackground(!options.headless);
    engine->GetInput().SetScreenSize(options.screenWidth, options.screenHeight);
    automation = std::make_shared<engine::Automation>();
    engine->SetService(automation);
    if (options.headless || options.clockEpoch) {
        // Headless runs read a fixed date plus the run's time, so traces repeat; the time spent
        // in the background counts, as it does on a real clock.
        engine::Engine* e = engine.get();
        double epoch = options.clockEpoch.value_or(engine::FakeClock::DEFAULT_EPOCH);
        engine->SetClock(std::make_unique<engine::FakeClock>(epoch, [e] { return e->Time().realTime; }));
    }
}

Session::~Session() {
    // Scenes go first, while the services their components use still exist.
    engine.reset();
}

bool Session::Start(std::string& error) {
    if (!options.traceTarget.empty() && !engine->GetTrace().Open(options.traceTarget)) {
        error = "cannot write the trace to " + options.traceTarget;
        return false;
    }
    // What a trace needs to be replayed: the start date, the seed and the screen.
    engine->GetTrace().Write("session", {{"clock", engine->Clock().NowUtcSeconds()},
                                         {"seed", options.seed},
                                         {"screen", std::to_string(options.screenWidth) + "x" +
                                                        std::to_string(options.screenHeight)}});
    std::filesystem::path dataDir = options.dataDir.empty() ? engine::DefaultDataDir() : std::filesystem::path(options.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec || !std::filesystem::is_directory(dataDir)) {
        error = "cannot use the data folder " + dataDir.string();
        return false;
    }
    std::shared_ptr<engine::KeyValueStore> store = engine::SqliteKeyValueStore::Open(dataDir / "progress.db");
    engine::Trace* trace = &engine->GetTrace();
    store->SetObserver([trace](std::string_view key, std::string_view value) {
        trace->Write("store", {{"key", key}, {"value", value}});
    });
    engine->SetService(store);
    SetUpRunServices(*engine, options, dataDir, store);

    auto setup = std::make_shared<SceneSetup>();
    setup->assetsDir = options.assetsDir;
    setup->dataDir = dataDir.string();
    setup->environmentOverride = options.environment;
    setup->adsMode = options.adsMode;
    setup->analyticsMode = options.analyticsMode;
    engine->SetService(setup);
    RegisterScenes(*engine);

    std::string first = options.scene;
    if (first.empty()) first = options.chapter ? "MainGame" : StartSceneName();
    if (!engine->Scenes().LoadScene(first)) {
        error = "unknown scene " + first;
        return false;
    }
    engine->Scenes().ActivatePending();  // built before the first frame
    if (options.chapter && options.level) ApplyLevelChoice(*engine, *options.chapter, *options.level);
    return true;
}

}  // namespace game
