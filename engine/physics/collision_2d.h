#pragma once
// What a collision callback receives. Pointers are valid for the duration of the callback.
#include <array>

#include "engine/core/math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct Collision2D {
    static constexpr int MAX_POINTS = 2;

    Collider2D* collider = nullptr;        // the other collider
    Collider2D* otherCollider = nullptr;   // ours
    GameObject* gameObject = nullptr;      // the other collider's object
    Rigidbody2D* rigidbody = nullptr;      // the other's body; null for a collider on its own static body
    Rigidbody2D* otherRigidbody = nullptr; // ours
    /// Our body's velocity minus the other's, read after the step (so after the bounce).
    Vec2 relativeVelocity;
    /// Contact normal pointing from the other collider toward ours (up, for a ball on the ground).
    Vec2 normal;
    /// World contact points, when the contact was last solved.
    std::array<Vec2, MAX_POINTS> points{};
    int pointCount = 0;
};

}  // namespace engine
