#pragma once
// The aim-cancel zones: releasing the pointer inside a lit zone abandons the aim. For now
// the zones have no look; lighting one only arms the cancel through the HUD.
#include "engine/core/component.h"

namespace game {

class UIPauseTrajectory : public engine::Component {
public:
    /// The pointer entered zone `index`; acts only while the ball is being aimed.
    void EnterCancelZone(int index);
    /// The pointer left zone `index`; acts only while the ball is being aimed.
    void ExitCancelZone(int index);
    /// Dims the lit zone after a release.
    void ManualTurnOff();
    int CurrentIndex() const { return currentIndex; }

private:
    int currentIndex = -1;  // the lit zone, -1 for none
};

}  // namespace game
