#pragma once
// Numeric limits for the rig: the edges of the camera's view (not its centre) stay inside
// left … right and bottom … top for each limit that is switched on. When the view is wider
// than the space between two limits it is centred between them.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class CameraRigBoundaries : public Component {
public:
    bool useLeftBoundary = false, useRightBoundary = false;
    bool useBottomBoundary = false, useTopBoundary = false;
    float leftBoundary = -10, rightBoundary = 10;
    float bottomBoundary = -10, topBoundary = 10;

    /// The nearest centre whose view of half size (halfWidth, halfHeight) keeps inside.
    Vec2 Constrain(Vec2 centre, float halfWidth, float halfHeight) const;
};

}  // namespace engine
