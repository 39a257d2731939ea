#pragma once
// What the player sees when a level cannot be built: a panel over the sky saying so, naming
// the level as the map does ("#11"), with a "Retry" button that builds the level again and a
// "Quit" button back to the map. R and Escape (a phone's back button) do the same. The
// technical reason goes to the log and the trace, not to the player.
#include <cstdint>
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

    /// The message for the player about the level they know as #`shownLevel` (0: unknown).
    static std::string PlayerMessage(int64_t shownLevel);

    /// Builds and shows the panel; `reason` is traced, the player reads PlayerMessage.
    void Show(const std::string& reason, int64_t shownLevel = 0);

private:
    void Retry();
    void Quit();

    bool shown = false;
    bool leaving = false;
    engine::Ref<engine::GameObject> canvas;
};

}  // namespace game
