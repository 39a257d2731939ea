#pragma once
// Hooks that let a headless script drive the game the way a player would. Each module
// fills in the hook it can answer once it exists; an empty hook means "not available".
#include <functional>
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace engine {

struct Automation {
    /// Device pixels (y down) of a world point through the main camera.
    std::function<std::optional<Vec2>(Vec2 world)> worldToDevice;
    /// Device pixels per world unit at this moment.
    std::function<float()> pixelsPerWorldUnit;
    /// Centre in device pixels of a visible, clickable interface object with that name.
    std::function<std::optional<Vec2>(const std::string& name)> uiTargetCenter;
    /// Ends the rewarded video on screen; false when none is showing.
    std::function<bool(bool completed)> finishAd;
    /// Saves the frame that was just drawn.
    std::function<bool(const std::string& file)> saveScreenshot;
    /// A headless run draws only the frames a screenshot asks for.
    bool drawThisFrame = true;
    /// Whether a scripted shot can be aimed (the aiming controls exist).
    std::function<bool()> canShoot;
};

}  // namespace engine
