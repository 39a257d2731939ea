#pragma once
// The aiming controller of the ball. For now it only holds the cancel flag that the
// aim-cancel zones arm and disarm while the player drags.
#include "engine/core/component.h"

namespace game {

class TrajectoryController : public engine::Component {
public:
    /// True while the pointer is inside an aim-cancel zone: releasing there abandons the aim.
    bool TriggerCancel() const { return triggerCancel; }
    void SetTriggerCancel(bool value) { triggerCancel = value; }

private:
    bool triggerCancel = false;
};

}  // namespace game
