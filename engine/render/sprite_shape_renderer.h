#pragma once
// A sprite drawn as a shape in code: a filled polygon (concave allowed), a strip hanging below
// a line (a grass edge), a box (optionally rounded) or a circle, with colour, optional vertical
// gradient and outline. Points, sizes and widths are in the object's local units.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/renderer.h"
#include "engine/render/still_picture.h"

namespace engine {

enum class ShapeKind { Polygon, Strip, Box, Circle };

class SpriteShapeRenderer : public Renderer {
public:
    ShapeKind shape = ShapeKind::Box;
    std::vector<Vec2> points;  ///< polygon outline, or the strip's top line
    Vec2 size{1, 1};           ///< box
    float cornerRadius = 0;    ///< box
    float radius = 0.5f;       ///< circle
    float width = 0.3f;        ///< strip: how far it hangs below its line
    Vec2 offset;               ///< box and circle centre
    Color color{1, 1, 1, 1};
    /// When set, the fill fades from `color` at the shape's top to this at its bottom.
    std::optional<Color> bottomColor;
    /// Polygon, box and circle: around the edge. Strip: along its top line only.
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;
    /// Mirrors the shape about the object's local y axis (a sprite's flip).
    bool flipX = false;
    /// Free-form look name from the template ("water", "windStreaks", ...), for game code.
    std::string style;
    /// The shape keeps still in the world (a hill, a tree): while it and the camera rest it is
    /// drawn as a kept picture. Safe for anything; it pays off only for what mostly rests.
    bool still = false;

    void Draw(DrawList& list, const RenderContext& context) override;

    /// Local-space bounds of the shape (x, y bottom-left), before flipping.
    Rect LocalBounds() const;
    /// The filled outline in local units (circles as a polygon); empty for nothing to draw.
    std::vector<Vec2> Outline() const;

private:
    void DrawShape(DrawList& list);
    uint64_t ShapeDigest() const;

    StillPicture picture;
};

/// The points of a line (or a closed outline) without those that lie within `tolerance` of
/// the line through their neighbours (Ramer-Douglas-Peucker): fewer triangles to fill and
/// feather for the same look. First and last points are kept.
std::vector<Vec2> SimplifyPolyline(const std::vector<Vec2>& points, float tolerance);

/// Turns a colour name from a template into a colour: game code maps its role names
/// ("ground", "water", ...). Hex texts "#RRGGBB" and "#RRGGBBAA" are read before it is asked.
using ColorResolver = std::function<std::optional<Color>(std::string_view name)>;

/// "#RRGGBB" or "#RRGGBBAA"; nothing for anything else.
std::optional<Color> ParseHexColor(std::string_view text);

/// Fills `out` from a "SpriteShape" record: shape, points, size, cornerRadius, radius, width,
/// offset, color, bottomColor, outline, outlineWidth, flipX, style, sortingLayer, sortingOrder.
/// Returns an error text (and leaves a drawable default) when a field is unusable.
std::string ReadSpriteShape(const nlohmann::json& record, const ColorResolver& resolve, SpriteShapeRenderer& out);

}  // namespace engine
