#pragma once
// A polyline drawn in the world: points in world units (or the object's local units), a width
// that can taper from start to end, and a colour that can fade along the line.
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    std::vector<Vec2> points;
    bool useWorldSpace = true;  ///< false: points are in the object's local space (widths stay world units)
    bool loop = false;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};

    void Draw(DrawList& list, const RenderContext& context) override;

private:
    std::vector<Vec2> worldPoints;
};

}  // namespace engine
