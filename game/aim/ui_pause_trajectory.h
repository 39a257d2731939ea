#pragma once
// The aim-cancel zones: screen regions that light up when the player drags into one while
// aiming; releasing the pointer in a lit zone abandons the aim instead of launching.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class UIPauseTrajectory : public engine::Component {
public:
    static constexpr float LIT_ALPHA = 0.5f;
    static constexpr float FADE_TIME = 0.5f;

    /// Every zone starts invisible; invisible zones still take pointer events.
    void Start() override;

    /// The pointer entered zone `index`; acts only while the ball is being aimed.
    void EnterCancelZone(int index);
    /// The pointer left zone `index`; acts only while the ball is being aimed, and not while
    /// the finger is being lifted over it (the release that follows must still cancel).
    void ExitCancelZone(int index);
    /// Dims the lit zone after a release.
    void ManualTurnOff();
    int CurrentIndex() const { return currentIndex; }

    // Authored.
    std::vector<engine::Ref<engine::CanvasGroup>> cancelTrajectoryBtns;

private:
    void Fade(int index, float alpha);
    int currentIndex = -1;  // the lit zone, -1 for none
};

}  // namespace game
