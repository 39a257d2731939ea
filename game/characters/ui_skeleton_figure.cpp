#include "game/characters/ui_skeleton_figure.h"

#include "engine/core/engine.h"
#include "engine/render/ortho_camera.h"
#include "engine/skeleton/golfer_skeleton.h"

namespace game {

void UISkeletonFigure::Update() {
    if (skeleton && !skeleton->Enabled()) skeleton->Advance(GetEngine().Time().deltaTime);
}

void UISkeletonFigure::DrawInto(engine::DrawList& list, engine::Rect rect) const {
    if (!skeleton) return;
    // The figure's object sits at the origin, so its drawing is in figure units, y up.
    const float unit = rect.height / (engine::GOLFER_HEIGHT * 1.15f);
    list.PushTransform();
    list.Translate({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.97f});
    list.Scale({unit, -unit});
    static const engine::OrthoCamera camera;
    skeleton->Draw(list, engine::RenderContext{camera});
    list.PopTransform();
}

}  // namespace game
