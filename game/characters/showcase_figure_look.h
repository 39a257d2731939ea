#pragma once
// How a showcase golfer reads in a side-on picture: standing forward (negative local z) makes
// it larger, turning about its vertical axis narrows and mirrors it, and only the golfer near
// the showcase's centre is seen (the neighbours fade in and out as the row steps).
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/skeleton/skeleton_animation.h"

namespace game {

class ShowcaseFigureLook : public engine::Component {
public:
    engine::SkeletonAnimation* figure = nullptr;
    float baseScale = 1;
    float growPerUnitForward = 0.1f;
    /// Fully seen within this distance of x = 0, gone beyond visibleHalfWidth + fadeWidth.
    float visibleHalfWidth = 1;
    float fadeWidth = 2;

    void LateUpdate() override;
};

}  // namespace game
