#pragma once
// Private to engine/physics: conversions between engine and Box2D types.
#include <box2d/box2d.h>

#include "engine/core/math.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine::detail {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

inline b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

}  // namespace engine::detail
