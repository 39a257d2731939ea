/*
 * Builds shape descriptions and paints them into a draw list. Each factory fills the fields its
 * kind uses, and DrawSkeletonShape switches on the kind to read them back. Painting uses the
 * colour it is given and ignores the shape's role and shade, so the caller resolves the role and
 * applies ShadeColor first.
 */
#include "engine/skeleton/skeleton_shape.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

SkeletonShape SkeletonShape::Polygon(std::vector<Vec2> points, std::string role, float shade) {
    SkeletonShape s;
    s.kind = ShapeKind::Polygon;
    s.points = std::move(points);
    s.colorRole = std::move(role);
    s.shade = shade;
    return s;
}

SkeletonShape SkeletonShape::RoundedRect(Vec2 center, Vec2 size, float cornerRadius, std::string role, float rotation,
                                         float shade) {
    SkeletonShape s;
    s.kind = ShapeKind::RoundedRect;
    s.center = center;
    s.size = size;
    s.radius = cornerRadius;
    s.rotation = rotation;
    s.colorRole = std::move(role);
    s.shade = shade;
    return s;
}

SkeletonShape SkeletonShape::Circle(Vec2 center, float radius, std::string role, float shade) {
    SkeletonShape s;
    s.kind = ShapeKind::Circle;
    s.center = center;
    s.radius = radius;
    s.colorRole = std::move(role);
    s.shade = shade;
    return s;
}

SkeletonShape SkeletonShape::Ellipse(Vec2 center, Vec2 radii, std::string role, float rotation, float shade) {
    SkeletonShape s;
    s.kind = ShapeKind::Ellipse;
    s.center = center;
    // The size field holds radii here, not the full extent that RoundedRect stores, and is passed
    // on unhalved when drawn.
    s.size = radii;
    s.rotation = rotation;
    s.colorRole = std::move(role);
    s.shade = shade;
    return s;
}

SkeletonShape SkeletonShape::Capsule(Vec2 from, Vec2 to, float radius, std::string role, float shade) {
    SkeletonShape s;
    s.kind = ShapeKind::Capsule;
    s.from = from;
    s.to = to;
    s.radius = radius;
    s.colorRole = std::move(role);
    s.shade = shade;
    return s;
}

Color ShadeColor(Color base, float shade) {
    // The target carries the base alpha, so shading leaves opacity alone. A channel of 0.8 becomes
    // 0.6 at shade -0.25 and 0.85 at +0.25; beyond -1 or 1 the result stays black or white.
    if (shade < 0) return Color::Lerp(base, Color{0, 0, 0, base.a}, std::min(-shade, 1.0f));
    if (shade > 0) return Color::Lerp(base, Color{1, 1, 1, base.a}, std::min(shade, 1.0f));
    return base;
}

namespace {

// Two half circles joined by their tangents, built in the list's local space.
void FillCapsule(DrawList& list, Vec2 from, Vec2 to, float radius, Color color) {
    const Vec2 axis = to - from;
    // Coinciding centres give no direction for the caps, so the shape is a plain circle.
    if (axis.SqrLength() < 1e-12f) {
        list.FillCircle(from, radius, color);
        return;
    }
    const float radiusPx = radius * list.Transform().UniformScale();
    // Segments per cap follow the radius after the list's scale: 20 px gives 10, up to 8 px gives
    // 4, and above 46 px stays at 24.
    const int half = std::clamp(static_cast<int>(std::ceil(radiusPx * 0.5f)), 4, 24);
    const float base = std::atan2(axis.y, axis.x);
    // Reused between calls, since clear() keeps the capacity and spares an allocation per capsule.
    thread_local std::vector<Vec2> points;
    points.clear();
    for (int end = 0; end < 2; ++end) {
        const Vec2 c = end == 0 ? to : from;
        // The cap at `to` starts a quarter turn before the axis and the one at `from` half a turn
        // later, so the outline runs one way round. From (0, 0) to (10, 0) with radius 2 it passes
        // (10, -2), (12, 0), (10, 2), (0, 2), (-2, 0), (0, -2); the straight sides are the joins
        // between caps.
        const float start = base - PI * 0.5f + static_cast<float>(end) * PI;
        for (int i = 0; i <= half; ++i) {
            const float a = start + PI * static_cast<float>(i) / static_cast<float>(half);
            points.push_back(c + Vec2{std::cos(a), std::sin(a)} * radius);
        }
    }
    list.FillConvexPolygon(points, color);
}

}  // namespace

void DrawSkeletonShape(DrawList& list, const SkeletonShape& shape, Color color) {
    switch (shape.kind) {
        case ShapeKind::Polygon:
            if (shape.points.size() >= 3) list.FillPolygon(shape.points, color);
            break;
        case ShapeKind::Circle:
            list.FillCircle(shape.center, shape.radius, color);
            break;
        case ShapeKind::Capsule:
            FillCapsule(list, shape.from, shape.to, shape.radius, color);
            break;
        case ShapeKind::RoundedRect:
        case ShapeKind::Ellipse: {
            const bool turned = shape.rotation != 0;
            if (turned) {
                list.PushTransform();
                list.Translate(shape.center);
                list.Rotate(shape.rotation);
            }
            // After the Translate above the centre is the origin, and using shape.center again
            // would offset the shape twice.
            const Vec2 c = turned ? Vec2{} : shape.center;
            if (shape.kind == ShapeKind::Ellipse)
                list.FillEllipse(c, shape.size, color);
            else
                list.FillRoundedRect({c.x - shape.size.x * 0.5f, c.y - shape.size.y * 0.5f, shape.size.x, shape.size.y},
                                     shape.radius, color);
            if (turned) list.PopTransform();
            break;
        }
    }
}

}  // namespace engine
