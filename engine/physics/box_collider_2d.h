#pragma once
// An axis-aligned box in the object's local space (turned and scaled with the object).
#include "engine/physics/collider_2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    /// Full width and height in local units; (1, 1) at start.
    Vec2 Size() const { return size; }
    void SetSize(Vec2 s);

protected:
    void CreateShapes(detail::ShapeBuilder& builder) const override;

private:
    Vec2 size{1, 1};
};

}  // namespace engine
