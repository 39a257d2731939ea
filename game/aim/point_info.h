#pragma once
// One preview dot: its place in the path and its two colours, before and beyond the
// predicted first contact with the ground.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace game {

class DotSprite;

class PointInfo : public engine::Component {
public:
    /// A dot that comes back starts in the colour of a dot before the contact.
    void OnEnable() override { SetPointColor(false); }

    void SetPointColor(bool isHidden);
    int PointIndex() const { return pointIndex; }
    void SetPointIndex(int i) { pointIndex = i; }

    // Authored.
    engine::Ref<DotSprite> pointSprite;
    engine::Color activeColor{1, 1, 1, 1};
    engine::Color hiddenColor{1, 1, 1, 0.35f};

private:
    int pointIndex = 0;
};

}  // namespace game
