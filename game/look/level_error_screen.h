#pragma once
// What the player sees when a level cannot be built: a panel over the sky saying so, with the
// reason, a "Retry" button that builds the level again and a "Quit" button back to the map.
// R and Escape (a phone's back button) do the same.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class LevelErrorScreen : public engine::Component {
public:
    static constexpr const char* TITLE = "This level could not be loaded";
    static constexpr const char* RETRY_BUTTON = "ErrorRetry";
    static constexpr const char* QUIT_BUTTON = "ErrorQuit";

    void Update() override;
    bool Showing() const { return shown; }

    /// Builds and shows the panel with the reason.
    void Show(const std::string& reason);

private:
    void Retry();
    void Quit();

    bool shown = false;
    bool leaving = false;
    engine::Ref<engine::GameObject> canvas;
};

}  // namespace game
