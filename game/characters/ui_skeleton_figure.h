#pragma once
// A golfer drawn inside an interface element (the celebration popup): the figure's own
// renderer is switched off so the world pass skips it, and this keeps it animated and draws
// it standing in the element's rect, over the popup's panel.
#include "engine/core/component.h"
#include "engine/render/draw_list.h"
#include "engine/render/rect.h"
#include "engine/skeleton/skeleton_animation.h"

namespace game {

class UISkeletonFigure : public engine::Component {
public:
    engine::SkeletonAnimation* skeleton = nullptr;

    void Update() override;
    /// Feet at the bottom middle of `rect` (canvas units, y down), the figure filling its height.
    void DrawInto(engine::DrawList& list, engine::Rect rect) const;
};

}  // namespace game
