#pragma once
// Private to engine/physics. Box2D asserts (or quietly produces NaN) on non-finite or absurd
// numbers, so every float from game code or data is checked here before it reaches Box2D.
#include <string_view>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace engine::detail {

constexpr float MAX_COORDINATE = 1.0e5f;   // far beyond any course
constexpr float MAX_SPEED = 1.0e4f;        // units per second
constexpr float MAX_ANGULAR_SPEED = 1.0e6f;  // degrees per second
constexpr float MAX_FORCE = 1.0e8f;
constexpr float MIN_SIZE = 1.0e-3f;        // smaller shapes have no usable mass or normal
constexpr float MAX_SIZE = 1.0e4f;
constexpr float MAX_FACTOR = 1.0e4f;       // drag, gravity scale, density, friction, bounciness
constexpr float MAX_MASS = 1.0e6f;

/// True when lo <= v <= hi; otherwise writes one warning naming the value and the object.
bool AcceptFloat(std::string_view what, const GameObject* owner, float v, float lo, float hi);
/// True when both parts are finite and the length is at most maxLength.
bool AcceptVec(std::string_view what, const GameObject* owner, Vec2 v, float maxLength);
/// The same test without the warning, for callers that log once per episode themselves.
bool IsSaneVec(Vec2 v, float maxLength);
void WarnRefused(std::string_view what, const GameObject* owner, Vec2 v);

}  // namespace engine::detail
