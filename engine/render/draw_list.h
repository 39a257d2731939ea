#pragma once
// A frame's worth of drawing, recorded in order: anti-aliased coloured triangles and text items
// in screen pixels. Pure data: a platform backend (engine/platform/sdl) plays it back.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/affine2d.h"
#include "engine/render/rect.h"
#include "engine/render/text_style.h"

namespace engine {

/// Colours are straight (not premultiplied) alpha, blended "source over".
struct DrawVertex {
    Vec2 position;  ///< screen pixels, y down
    Color color;
};

enum class DrawCommandType { Triangles, Text, Layer };

/// Triangles: `count` indices starting at Indices()[first]. Text: Texts()[first]. Layer:
/// Layers()[first].
struct DrawCommand {
    DrawCommandType type = DrawCommandType::Triangles;
    uint32_t first = 0;
    uint32_t count = 0;
};

class DrawList;

/// A picture recorded once and drawn again at a whole-pixel offset: `content` is in screen
/// pixels around (0, 0). A backend may rasterise it once and keep the pixels while `id` and
/// `revision` stay the same (see CachedLayer), or play `content` back like any other drawing.
struct LayerItem {
    std::shared_ptr<const DrawList> content;
    uint64_t id = 0;
    uint64_t revision = 0;
    Vec2 offset;  ///< screen pixels, whole numbers
};

/// Colour as a function of local y: colour0 at y0, colour1 at y1, clamped beyond. Exact when y0
/// and y1 lie at or beyond the shape's extent (interpolation is per vertex).
struct VerticalGradient {
    float y0 = 0;
    Color color0;
    float y1 = 1;
    Color color1;
    Color At(float y) const;
};

/// Every shape gets a feathered rim about one pixel wide (an outer ring of vertices with alpha 0)
/// so edges are smooth on any backend, multisampling or not. Shapes are given in local units:
/// the current transform maps them to screen pixels, so radii and line widths scale with it while
/// the feather stays one pixel. With the identity transform local units are screen pixels.
class DrawList {
public:
    /// Drops everything recorded and resets the transform and opacity; keeps the memory.
    void Clear();

    // --- transform stack -------------------------------------------------------------------
    /// Saves the current transform; every Push needs a Pop.
    void PushTransform();
    void PopTransform();
    /// The following calls move, turn or scale local space (the change applies before the
    /// current transform, as in a canvas). Degrees; positive turns +x towards +y.
    void Translate(Vec2 offset);
    void Rotate(float degrees);
    void Scale(Vec2 factors);
    void ApplyTransform(const Affine2D& m);
    void SetTransform(const Affine2D& m) { transform = m; }
    const Affine2D& Transform() const { return transform; }

    /// Multiplies the alpha of everything drawn until the matching PopOpacity (a fading group).
    void PushOpacity(float factor);
    void PopOpacity();
    float Opacity() const { return opacity; }

    // --- filled shapes ---------------------------------------------------------------------
    void FillConvexPolygon(std::span<const Vec2> points, Color color);
    /// Any simple polygon (concave allowed), either winding, collinear and repeated points allowed.
    void FillPolygon(std::span<const Vec2> points, Color color);
    void FillPolygonGradient(std::span<const Vec2> points, const VerticalGradient& gradient);
    void FillRect(const Rect& rect, Color color);
    /// topColor along the rect's min-y edge (the top on screen), bottomColor along the max-y edge.
    void FillRectGradient(const Rect& rect, Color topColor, Color bottomColor);
    void FillRoundedRect(const Rect& rect, float radius, Color color);
    void FillCircle(Vec2 center, float radius, Color color);
    void FillEllipse(Vec2 center, Vec2 radii, Color color);
    /// A convex outline whose edge fades from `color` to clear over `softness` local units
    /// centred on it: a soft shadow in one shape instead of a stack of translucent copies.
    /// Softness below a pixel gives the ordinary one-pixel feather.
    void FillConvexPolygonSoft(std::span<const Vec2> points, float softness, Color color);

    // --- strokes (width in local units, centred on the path) ----------------------------
    /// Mitred joins; butt ends on open lines.
    void StrokePolyline(std::span<const Vec2> points, float width, Color color, bool closed = false);
    void StrokeCircle(Vec2 center, float radius, float width, Color color);
    /// From startDegrees to endDegrees (positive turns +x towards +y).
    void StrokeArc(Vec2 center, float radius, float startDegrees, float endDegrees, float width, Color color);
    void StrokeRoundedRect(const Rect& rect, float radius, float width, Color color);

    // --- text ------------------------------------------------------------------------------
    /// Recorded as a TextItem; position, size, outline width and angle follow the transform (the
    /// text stays upright-facing, never mirrored).
    void DrawText(std::string_view text, Vec2 position, const TextStyle& style);

    /// Appends another list's recording as it stands (already in screen space), e.g. a layer
    /// recorded separately; only its first `commandCount` commands when given (the overlay and
    /// backdrop marks are not carried over; the opaque covers are).
    void AppendDrawList(const DrawList& other, size_t commandCount = SIZE_MAX);

    /// Draws a recorded picture here, in order with everything else (transform and opacity are
    /// not applied: the picture carries its own).
    void DrawLayer(LayerItem layer);

    /// Says that what is drawn from here on (a burst of sparks) changes from frame to frame over
    /// a picture that mostly holds still: a backend may keep the pixels drawn before it and draw
    /// only this part again where it changes. The first mark of a recording counts.
    void MarkOverlay();
    /// The command the overlay starts at; NO_OVERLAY when none was marked.
    static constexpr size_t NO_OVERLAY = SIZE_MAX;
    size_t OverlayStart() const { return overlayStart; }

    /// An opaque upright rectangle (a backdrop) whose triangles start a command of their own:
    /// where it covers the whole target, nothing drawn before that command can show.
    struct OpaqueCover {
        size_t command;
        Rect screen;  ///< screen pixels
    };
    /// In drawing order; FillRect and FillRectGradient note the ones at least this many pixels
    /// across both ways.
    static constexpr float COVER_MIN_PX = 64;
    const std::vector<OpaqueCover>& Covers() const { return covers; }

    /// Says that everything recorded so far lies under a modal backdrop that has come to rest
    /// (a popup's dim): the renderer may keep it as one still picture and stop recording it
    /// (see RenderSystem). The first mark of a recording counts.
    void MarkBackdropEnd();
    /// How many commands lie under the backdrop's end; NO_BACKDROP when none was marked.
    static constexpr size_t NO_BACKDROP = SIZE_MAX;
    size_t BackdropEnd() const { return backdropEnd; }

    // --- read by backends and tests -------------------------------------------------------
    const std::vector<DrawVertex>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Indices() const { return indices; }
    const std::vector<DrawCommand>& Commands() const { return commands; }
    const std::vector<TextItem>& Texts() const { return texts; }
    const std::vector<LayerItem>& Layers() const { return layers; }
    bool IsEmpty() const { return commands.empty(); }

private:
    // Fills scratchScreen with scratchColors; the edge fades out over featherPx, centred on it.
    void FillOutline(bool convex, float featherPx = 1.0f);
    void FillSlabs(uint32_t base, uint32_t count);
    void FillSlabTrapezoid(uint32_t topEdge, uint32_t bottomEdge, size_t slab, uint32_t base, uint32_t count);
    uint32_t SlabVertex(uint32_t edge, size_t slab, uint32_t base, uint32_t count) const;
    void FillColumns();
    void CoverColumns(size_t from, size_t to);
    void FillEllipseSegments(Vec2 center, Vec2 radii, Color color);
    void StrokePath(float widthPx, Color color, bool closed);  // strokes scratchScreen
    void ToScreen(std::span<const Vec2> local);
    void BeginTriangles();
    void EndTriangles();
    Color Faded(Color c) const { return c.WithAlpha(c.a * opacity); }
    // Before an upright rectangle is filled: its screen box when it can cover what lies below
    // (opaque, big, the transform neither turned nor mirrored), and a command of its own for it.
    std::optional<OpaqueCover> BeginCover(const Rect& local, Color a, Color b);
    void EndCover(const std::optional<OpaqueCover>& cover);
    uint32_t AddVertex(Vec2 p, Color c);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);

    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand> commands;
    size_t overlayStart = NO_OVERLAY;
    std::vector<OpaqueCover> covers;
    size_t backdropEnd = NO_BACKDROP;
    std::vector<TextItem> texts;
    std::vector<LayerItem> layers;
    Affine2D transform;
    std::vector<Affine2D> transformStack;
    float opacity = 1;
    std::vector<float> opacityStack;
    bool warnedUnbalanced = false;
    // Reused between calls so shapes do not allocate once the list has warmed up.
    std::vector<Vec2> scratchLocal, scratchScreen, scratchMiter;
    std::vector<Color> scratchColors;
    std::vector<uint32_t> scratchRing, scratchTriangles;
    std::vector<float> scratchSlabX;
    struct SlabEdge {
        uint32_t slabFrom, slabTo, firstSplit;  // slabs of its start and end points; its split vertices
    };
    std::vector<SlabEdge> scratchEdges;
    std::vector<uint32_t> scratchOrder, scratchActive;
    std::vector<std::pair<float, uint32_t>> scratchCrossing;
    struct Column {
        float x0, x1, top, bottom;  // the upright middle of one slab of a fill
        Color color;
    };
    std::vector<Column> scratchColumns;
};

}  // namespace engine
