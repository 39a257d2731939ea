#include "game/ingame_ui/fx_spotlight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace game {

float FXSpotlight::OpeningRadius() const {
    const engine::GameObject* m = mask.Get();
    if (!m || !m->ActiveInHierarchy()) return 0;
    return std::max(0.0f, baseRadius * std::fabs(m->GetTransform().LossyScale().x));
}

void FXSpotlight::Draw(engine::DrawList& list, const engine::RenderContext& context) {
    const engine::Rect view = context.camera.ViewRect();
    const engine::GameObject* m = mask.Get();
    const engine::Vec2 centre = m ? m->GetTransform().Position().XY() : context.camera.Position();
    const float inner = OpeningRadius();
    // One thick ring from the opening out past the farthest corner of the view: a single
    // shape, so there are no seams, and a feathered inner edge.
    float reach = 0;
    for (engine::Vec2 corner : {view.Min(), view.Max(), engine::Vec2{view.x, view.y + view.height},
                                engine::Vec2{view.x + view.width, view.y}})
        reach = std::max(reach, engine::Vec2::Distance(corner, centre));
    if (inner >= reach) return;
    const float width = reach - inner + 1;
    list.StrokeCircle(centre, inner + width * 0.5f, width, color);
    // A soft lip just inside the opening.
    if (inner > 0) list.StrokeCircle(centre, inner * 0.96f, inner * 0.08f, color.WithAlpha(color.a * 0.35f));
}

}  // namespace game
