#pragma once
// 2D affine transform (2x3 matrix) used by the draw list's transform stack and the camera.
#include "engine/core/math.h"

namespace engine {

/// Maps p to (a*p.x + c*p.y + tx, b*p.x + d*p.y + ty).
/// Angles are degrees; a positive angle turns +x towards +y (clockwise on screen, where y points
/// down; counter-clockwise in world space, where y points up).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine2D Identity() { return {}; }
    static constexpr Affine2D Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2D Scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2D Rotation(float degrees) {
        const float r = degrees * DEG2RAD, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }

    /// Composition: (m * n) applies n first, then m.
    constexpr Affine2D operator*(const Affine2D& n) const {
        return {a * n.a + c * n.b, b * n.a + d * n.b, a * n.c + c * n.d, b * n.c + d * n.d,
                a * n.tx + c * n.ty + tx, b * n.tx + d * n.ty + ty};
    }
    constexpr Vec2 TransformPoint(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vec2 TransformVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    constexpr float Determinant() const { return a * d - b * c; }
    /// Length scale of the transform (geometric mean of the axis scales): turns a radius or a
    /// line width given in local units into pixels.
    float UniformScale() const { return std::sqrt(std::fabs(Determinant())); }
    /// Angle of the transformed +x axis.
    float RotationDegrees() const { return std::atan2(b, a) * RAD2DEG; }
    /// Inverse; the identity when the transform is singular.
    Affine2D Inverse() const {
        const float det = Determinant();
        if (std::fabs(det) < 1e-12f || !std::isfinite(det)) return {};
        const float id = 1.0f / det;
        const float ia = d * id, ib = -b * id, ic = -c * id, idd = a * id;
        return {ia, ib, ic, idd, -(ia * tx + ic * ty), -(ib * tx + idd * ty)};
    }
    constexpr bool operator==(const Affine2D&) const = default;
};

}  // namespace engine
