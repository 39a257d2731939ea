#pragma once
// A circle; its radius is scaled by the larger of the object's lossy x and y scales.
#include "engine/physics/collider_2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return radius; }
    void SetRadius(float r);

protected:
    void CreateShapes(detail::ShapeBuilder& builder) const override;

private:
    float radius = 0.5f;
};

}  // namespace engine
