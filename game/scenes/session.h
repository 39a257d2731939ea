#pragma once
// One run of the game: the engine with its services, scenes and first scene, shared by the
// window and the headless runner.
#include <memory>
#include <string>

#include "engine/core/automation.h"
#include "engine/core/engine.h"
#include "game/scenes/app_options.h"

namespace game {

class Session {
public:
    explicit Session(const AppOptions& options);
    ~Session();
    /// Builds the first scene; false (with the error written) when the run cannot start.
    bool Start(std::string& error);
    engine::Engine& GetEngine() { return *engine; }
    engine::Automation& GetAutomation() { return *automation; }
    const AppOptions& Options() const { return options; }

private:
    AppOptions options;
    std::unique_ptr<engine::Engine> engine;
    std::shared_ptr<engine::Automation> automation;
};

}  // namespace game
