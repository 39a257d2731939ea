#pragma once
// A plain colour over what the map camera shows, for what must reach every edge of the screen
// whatever its shape: the veil over a chapter not reached yet, and a page's sky carried on
// above its picture where a tall screen sees over the top of it.
#include <functional>
#include <limits>

#include "engine/core/math.h"
#include "engine/render/rect.h"
#include "engine/render/renderer.h"

namespace game {

class MapViewFill : public engine::Renderer {
public:
    static constexpr float UNBOUNDED = std::numeric_limits<float>::infinity();
    /// The part of the world to cover, relative to the object's position (world units); each
    /// side may be unbounded. Only what the camera shows is drawn. The whole view by default.
    engine::Vec2 areaMin{-UNBOUNDED, -UNBOUNDED};
    engine::Vec2 areaMax{UNBOUNDED, UNBOUNDED};
    /// Asked every drawn frame, so the fill follows what it stands for (a page's chapter).
    std::function<engine::Color()> color;

    void Draw(engine::DrawList& list, const engine::RenderContext& context) override;
};

}  // namespace game
