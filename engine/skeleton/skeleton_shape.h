#pragma once
// What a skeleton slot draws: flat shapes in its bone's space (x along the bone, y to its
// left), each coloured by a named colour role that the skin resolves.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

enum class ShapeKind { Polygon, RoundedRect, Circle, Ellipse, Capsule };

struct SkeletonShape {
    ShapeKind kind = ShapeKind::Circle;
    std::vector<Vec2> points;  ///< Polygon: any simple outline
    Vec2 center;               ///< RoundedRect, Circle, Ellipse
    Vec2 size;                 ///< RoundedRect: full width and height; Ellipse: radii
    float radius = 0;          ///< Circle, Capsule; RoundedRect: corner radius
    Vec2 from, to;             ///< Capsule: the two end centres
    float rotation = 0;        ///< RoundedRect, Ellipse: degrees about the centre
    std::string colorRole;
    /// Darkens (< 0) or lightens (> 0) the role's colour by that fraction: far limbs and
    /// soft shading reuse the skin's colours instead of needing roles of their own.
    float shade = 0;

    static SkeletonShape Polygon(std::vector<Vec2> points, std::string role, float shade = 0);
    static SkeletonShape RoundedRect(Vec2 center, Vec2 size, float cornerRadius, std::string role,
                                     float rotation = 0, float shade = 0);
    static SkeletonShape Circle(Vec2 center, float radius, std::string role, float shade = 0);
    static SkeletonShape Ellipse(Vec2 center, Vec2 radii, std::string role, float rotation = 0, float shade = 0);
    static SkeletonShape Capsule(Vec2 from, Vec2 to, float radius, std::string role, float shade = 0);
};

/// A slot's drawing: shapes painted in order. Empty draws nothing (a hidden part).
struct SkeletonAttachment {
    std::vector<SkeletonShape> shapes;
    bool IsEmpty() const { return shapes.empty(); }
};

/// The colour after the shape's shade: towards black for negative, towards white for positive.
Color ShadeColor(Color base, float shade);

/// Paints one shape in the list's current (bone) space.
void DrawSkeletonShape(DrawList& list, const SkeletonShape& shape, Color color);

}  // namespace engine
