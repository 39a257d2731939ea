/*
 * Converts between local and world values by walking the chain of parents on each call; no world
 * value is stored. ApplyLocal takes a point from a transform's space into its parent's, and
 * UnapplyLocal takes it back. The world setters convert into the parent's space and then go
 * through the local setters, which also report changes to the layout.
 */
#include "engine/core/transform.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

std::size_t Transform::ChildCount() const { return owner->Children().size(); }

Transform* Transform::GetChild(std::size_t index) const {
    const auto& kids = owner->Children();
    return index < kids.size() ? &kids[index]->GetTransform() : nullptr;
}

// Scales, then turns, then moves. With position (10, 0), z angle 90 and scale 2, the point (1, 0)
// becomes (2, 0), then (0, 2), then (10, 2).
static Vec3 ApplyLocal(const Transform& t, Vec3 p) {
    Vec3 s = t.LocalScale();
    float x = p.x * s.x, y = p.y * s.y;
    float a = t.LocalEulerAngles().z * DEG2RAD;
    float c = std::cos(a), sn = std::sin(a);
    Vec3 lp = t.LocalPosition();
    return {lp.x + x * c - y * sn, lp.y + x * sn + y * c, lp.z + p.z * s.z};
}

// Undoes ApplyLocal in reverse order: (10, 2) from that example becomes (0, 2), (2, 0), (1, 0).
static Vec3 UnapplyLocal(const Transform& t, Vec3 p) {
    Vec3 lp = t.LocalPosition();
    float x = p.x - lp.x, y = p.y - lp.y;
    float a = -t.LocalEulerAngles().z * DEG2RAD;
    float c = std::cos(a), sn = std::sin(a);
    float rx = x * c - y * sn, ry = x * sn + y * c;
    Vec3 s = t.LocalScale();
    // A zero scale flattens its axis and has no inverse; 0 keeps infinities and NaN out of the
    // result.
    auto safeDiv = [](float v, float d) { return d != 0 ? v / d : 0.0f; };
    return {safeDiv(rx, s.x), safeDiv(ry, s.y), safeDiv(p.z - lp.z, s.z)};
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = ApplyLocal(*this, local);
    for (const Transform* t = parent; t; t = t->parent) p = ApplyLocal(*t, p);
    return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // The recursion undoes the outermost parent first, the reverse of the walk in TransformPoint.
    Vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    return UnapplyLocal(*this, inParent);
}

Vec3 Transform::Position() const {
    // The object's own turn and scale do not move its origin, so the walk starts at the parent.
    Vec3 p = localPosition;
    for (const Transform* t = parent; t; t = t->parent) p = ApplyLocal(*t, p);
    return p;
}

void Transform::SetPosition(Vec3 world) { SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world); }

Vec3 Transform::EulerAngles() const {
    Vec3 e = localEuler;
    for (const Transform* t = parent; t; t = t->parent) e += t->localEuler;
    // The sum is not wrapped: 350 under a parent at 20 gives 370.
    return e;
}

void Transform::SetEulerAngles(Vec3 world) { SetLocalEulerAngles(parent ? world - parent->EulerAngles() : world); }

Vec3 Transform::LossyScale() const {
    Vec3 s = localScale;
    for (const Transform* t = parent; t; t = t->parent) s = Vec3::Scale(s, t->localScale);
    return s;
}

void Transform::LayoutMoved() const { owner->GetEngine().LayoutChanged(); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    owner->SetParent(newParent ? newParent->OwnerObject() : nullptr, worldPositionStays);
}

}  // namespace engine
