/*
 * Turns shapes, texts and layers into screen-space vertices, indices and commands kept in drawing
 * order. The transform and opacity in force are applied as a shape is recorded, so changing them
 * later leaves earlier shapes alone. Apart from FillRectGradient, the fills and strokes put their
 * outline through ToScreen into shared scratch arrays and finish in FillOutline or StrokePath, so
 * those steps must stay in that order. Large opaque upright rectangles are also noted as covers.
 * Clear makes a list ready for reuse, and AppendDrawList copies the start of one list onto the end
 * of another.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/render/feather.h"
#include "engine/render/tessellation.h"

namespace engine {
namespace {

using feather::LeftNormal;
using feather::MiterOffset;

// Corners of a rounded rect, clockwise on screen from the top-left arc, each arc from its start
// to its end angle; radius already clamped.
void AppendRoundedRectPoints(const Rect& r, float radius, int segmentsPerCorner, std::vector<Vec2>& out) {
    out.clear();
    if (radius <= 0 || segmentsPerCorner < 1) {
        out.insert(out.end(), {r.Min(), {r.x + r.width, r.y}, r.Max(), {r.x, r.y + r.height}});
        return;
    }
    const Vec2 centers[4] = {{r.x + radius, r.y + radius},
                             {r.x + r.width - radius, r.y + radius},
                             {r.x + r.width - radius, r.y + r.height - radius},
                             {r.x + radius, r.y + r.height - radius}};
    // With y down, corner 0 runs from 180 degrees (left) to 270 (top). Both ends of an arc are
    // added, so 2 segments per corner give 12 points; when the radius is half a side, neighbouring
    // arcs meet in a repeated point.
    for (int corner = 0; corner < 4; ++corner) {
        const float start = 180.0f + 90.0f * static_cast<float>(corner);
        for (int s = 0; s <= segmentsPerCorner; ++s) {
            const float a = (start + 90.0f * static_cast<float>(s) / static_cast<float>(segmentsPerCorner)) * DEG2RAD;
            out.push_back(centers[corner] + Vec2{std::cos(a), std::sin(a)} * radius);
        }
    }
}

// A polygon inscribed in a circle is smaller than the circle; these radius factors give it the
// circle's area (fills) or length (strokes), so small dots do not look shrunken.
float EqualAreaFactor(int segments) {
    // The polygon's area is n/2 * sin(2*PI/n) times the squared radius. For n = 8 the factor is
    // about 1.054. It needs n above 2, where the sine is positive.
    const float n = static_cast<float>(segments);
    return std::sqrt(2.0f * PI / (n * std::sin(2.0f * PI / n)));
}
float EqualLengthFactor(int segmentsPerTurn) {
    // Half the angle of one segment; for 8 segments the factor is about 1.026.
    const float half = PI / static_cast<float>(segmentsPerTurn);
    return half / std::sin(half);
}

void AppendArcPoints(Vec2 center, Vec2 radii, float startDeg, float sweepDeg, int segments, bool includeEnd, std::vector<Vec2>& out) {
    out.clear();
    // A closed outline leaves the end out, since after a full turn it would repeat the first
    // point.
    const int count = includeEnd ? segments + 1 : segments;
    for (int s = 0; s < count; ++s) {
        const float a = (startDeg + sweepDeg * static_cast<float>(s) / static_cast<float>(segments)) * DEG2RAD;
        out.push_back(center + Vec2{std::cos(a) * radii.x, std::sin(a) * radii.y});
    }
}

}  // namespace

void DrawList::MarkOverlay() {
    // The first mark wins until Clear.
    if (overlayStart != NO_OVERLAY) return;
    // A command of its own, so nothing drawn before joins it.
    overlayStart = commands.size();
    commands.push_back({DrawCommandType::Triangles, static_cast<uint32_t>(indices.size()), 0});
}

void DrawList::MarkBackdropEnd() {
    // Stored as a count of commands, so it is the index just past the backdrop's last one; later
    // calls change nothing.
    if (backdropEnd == NO_BACKDROP) backdropEnd = commands.size();
}

Color VerticalGradient::At(float y) const {
    // Equal ends would divide by zero, so they make a hard step at y0. Ends in reverse order still
    // work: from 10 to 0, y = 2 gives -8 / -10 = 0.8.
    if (y1 == y0) return y < y0 ? color0 : color1;
    return Color::Lerp(color0, color1, Clamp01((y - y0) / (y1 - y0)));
}

void DrawList::Clear() {
    overlayStart = NO_OVERLAY;
    covers.clear();
    backdropEnd = NO_BACKDROP;
    vertices.clear();
    indices.clear();
    commands.clear();
    texts.clear();
    // Releases this list's hold on the layers' contents; CachedLayer::Draw checks for such holders
    // before it records into the same content again.
    layers.clear();
    transform = Affine2D::Identity();
    transformStack.clear();
    opacity = 1;
    opacityStack.clear();
}

void DrawList::PushTransform() { transformStack.push_back(transform); }

void DrawList::PopTransform() {
    // A surplus pop leaves the current transform as it is. The warning flag is shared with
    // PopOpacity and Clear does not reset it, so a list warns once rather than on every frame.
    if (transformStack.empty()) {
        if (!warnedUnbalanced) spdlog::warn("DrawList: PopTransform without a matching PushTransform");
        warnedUnbalanced = true;
        return;
    }
    transform = transformStack.back();
    transformStack.pop_back();
}

// The new step is multiplied on the right, so it acts on local points before the steps already
// there: after Translate by (10, 0) and Scale by 2, local (1, 0) lands at (12, 0).
void DrawList::Translate(Vec2 offset) { transform = transform * Affine2D::Translation(offset); }
void DrawList::Rotate(float degrees) { transform = transform * Affine2D::Rotation(degrees); }
void DrawList::Scale(Vec2 factors) { transform = transform * Affine2D::Scaling(factors); }
void DrawList::ApplyTransform(const Affine2D& m) { transform = transform * m; }

void DrawList::PushOpacity(float factor) {
    opacityStack.push_back(opacity);
    // Nested factors multiply, 0.5 inside 0.5 giving 0.25. A factor that is not finite counts as
    // 1, but the push still happens so that the matching pop stays balanced.
    opacity *= IsFinite(factor) ? Clamp01(factor) : 1.0f;
}

void DrawList::PopOpacity() {
    if (opacityStack.empty()) {
        if (!warnedUnbalanced) spdlog::warn("DrawList: PopOpacity without a matching PushOpacity");
        warnedUnbalanced = true;
        return;
    }
    opacity = opacityStack.back();
    opacityStack.pop_back();
}

// Overwrites scratchScreen, so an outline must be filled or stroked before the next one is
// converted.
void DrawList::ToScreen(std::span<const Vec2> local) {
    scratchScreen.resize(local.size());
    for (size_t i = 0; i < local.size(); ++i) scratchScreen[i] = transform.TransformPoint(local[i]);
}

// The points must form a convex outline, which is what the true passed to FillOutline promises;
// FillPolygon passes false and makes no such promise.
void DrawList::FillConvexPolygon(std::span<const Vec2> points, Color color) {
    ToScreen(points);
    scratchColors.assign(points.size(), Faded(color));
    FillOutline(true);
}

void DrawList::FillConvexPolygonSoft(std::span<const Vec2> points, float softness, Color color) {
    ToScreen(points);
    scratchColors.assign(points.size(), Faded(color));
    // Softness is given in local units: 4 under a scale of 2 fades over 8 pixels. It never gets
    // narrower than the ordinary feather, which also stands in for a value that is not finite.
    const float px = softness * transform.UniformScale();
    FillOutline(true, std::isfinite(px) ? std::max(px, feather::WIDTH_PX) : feather::WIDTH_PX);
}

void DrawList::FillPolygon(std::span<const Vec2> points, Color color) {
    ToScreen(points);
    scratchColors.assign(points.size(), Faded(color));
    FillOutline(false);
}

void DrawList::FillPolygonGradient(std::span<const Vec2> points, const VerticalGradient& gradient) {
    ToScreen(points);
    scratchColors.resize(points.size());
    // The gradient is read at the local y, before the transform, so it turns and scales together
    // with the shape.
    for (size_t i = 0; i < points.size(); ++i) scratchColors[i] = Faded(gradient.At(points[i].y));
    FillOutline(false);
}

std::optional<DrawList::OpaqueCover> DrawList::BeginCover(const Rect& local, Color a, Color b) {
    // A turned, sheared or mirrored rectangle is no cover. The negated comparisons here and below
    // also turn away NaN, which a plain <= would let through.
    if (transform.b != 0 || transform.c != 0 || !(transform.a > 0) || !(transform.d > 0)) return std::nullopt;
    // Both colours are tested after the list's opacity is applied, so an opaque colour inside a
    // faded group does not count.
    if (!(Faded(a).a >= 1) || !(Faded(b).a >= 1)) return std::nullopt;
    const Vec2 p = transform.TransformPoint(local.Min()), q = transform.TransformPoint(local.Max());
    const Rect screen{std::min(p.x, q.x), std::min(p.y, q.y), std::fabs(q.x - p.x), std::fabs(q.y - p.y)};
    if (!(screen.width >= COVER_MIN_PX) || !(screen.height >= COVER_MIN_PX) || !std::isfinite(screen.x + screen.y)) return std::nullopt;
    // Starts empty at the current end of the indices. The cover refers to this command by its
    // index, so the fill has to follow directly.
    commands.push_back({DrawCommandType::Triangles, static_cast<uint32_t>(indices.size()), 0});
    return OpaqueCover{commands.size() - 1, screen};
}

// Covers are appended as they are drawn, which keeps them in rising command order; AppendDrawList
// depends on that.
void DrawList::EndCover(const std::optional<OpaqueCover>& cover) {
    // Kept only if the fill drew into the command made for it.
    if (cover && cover->command < commands.size() && commands[cover->command].type == DrawCommandType::Triangles &&
        commands[cover->command].count > 0)
        covers.push_back(*cover);
}

void DrawList::FillRect(const Rect& rect, Color color) {
    const Vec2 corners[4] = {rect.Min(), {rect.x + rect.width, rect.y}, rect.Max(), {rect.x, rect.y + rect.height}};
    const std::optional<OpaqueCover> cover = BeginCover(rect, color, color);
    FillConvexPolygon(corners, color);
    EndCover(cover);
}

void DrawList::FillRectGradient(const Rect& rect, Color topColor, Color bottomColor) {
    const Vec2 local[4] = {rect.Min(), {rect.x + rect.width, rect.y}, rect.Max(), {rect.x, rect.y + rect.height}};
    Vec2 corner[4];
    for (int k = 0; k < 4; ++k) corner[k] = transform.TransformPoint(local[k]);
    // The cross product of the diagonals is twice the signed area: 400 for an unturned 10 by 20
    // rectangle, negative when the transform mirrors it. A collapsed or NaN shape is dropped by
    // the test below.
    const float twiceArea = (corner[2] - corner[0]).x * (corner[3] - corner[1]).y - (corner[2] - corner[0]).y * (corner[3] - corner[1]).x;
    if (!(std::fabs(twiceArea) > 1e-6f)) return;
    const Color top = Faded(topColor), bottom = Faded(bottomColor);

    // Uniform bands at most one 8-bit step apart look the same as a per-pixel blend, and a
    // software renderer fills them as rectangles instead of interpolating every pixel.
    float steps = 0;
    // The largest change of any channel, in 8-bit steps; it sets how many bands the blend needs.
    for (float d : {bottom.r - top.r, bottom.g - top.g, bottom.b - top.b, bottom.a - top.a}) steps = std::max(steps, std::fabs(d) * 255.0f);
    const float heightPx = Vec2::Distance(corner[0], corner[3]);
    // Bands are also limited to about one per two pixels of height, and to 256. A channel change
    // of 0.1 asks for 26 bands; at 200 pixels high it gets them, at 30 pixels it gets 15.
    const int bands = std::clamp(static_cast<int>(std::ceil(steps)), 1, std::clamp(static_cast<int>(heightPx / 2), 1, 256));

    // Outward offsets of the corners; the outline's winding decides which side is out.
    const float side = twiceArea > 0 ? 1.0f : -1.0f;
    Vec2 inner[4], outer[4];
    // The soft edge straddles the true outline, half of the offset inwards and half outwards.
    for (int k = 0; k < 4; ++k) {
        const Vec2 m = MiterOffset(LeftNormal(corner[(k + 3) % 4], corner[k]), LeftNormal(corner[k], corner[(k + 1) % 4])) * side;
        inner[k] = corner[k] - m * 0.5f;
        outer[k] = corner[k] + m * 0.5f;
    }
    // The ends are returned exactly rather than interpolated, and neighbouring bands compute their
    // common edge from the same arguments, so rounding opens no gap between them.
    auto along = [](Vec2 from, Vec2 to, int i, int n) { return i == 0 ? from : (i == n ? to : from + (to - from) * (static_cast<float>(i) / static_cast<float>(n))); };

    const std::optional<OpaqueCover> cover = BeginCover(rect, topColor, bottomColor);
    BeginTriangles();
    for (int i = 0; i < bands; ++i) {
        // A band takes the colour at its middle: four bands sample at 0.125, 0.375, 0.625 and
        // 0.875.
        const Color c = Color::Lerp(top, bottom, (static_cast<float>(i) + 0.5f) / static_cast<float>(bands));
        const Color clear = c.WithAlpha(0);
        const uint32_t a = AddVertex(along(inner[0], inner[3], i, bands), c);
        const uint32_t b = AddVertex(along(inner[1], inner[2], i, bands), c);
        const uint32_t r = AddVertex(along(inner[1], inner[2], i + 1, bands), c);
        const uint32_t d = AddVertex(along(inner[0], inner[3], i + 1, bands), c);
        AddTriangle(a, b, r);
        AddTriangle(a, r, d);
        const uint32_t oa = AddVertex(along(outer[0], outer[3], i, bands), clear);
        const uint32_t ob = AddVertex(along(outer[1], outer[2], i, bands), clear);
        const uint32_t orr = AddVertex(along(outer[1], outer[2], i + 1, bands), clear);
        const uint32_t od = AddVertex(along(outer[0], outer[3], i + 1, bands), clear);
        // The fading strips on the right and left sides, needed by every band; the top and bottom
        // strips below belong to the first and last band.
        for (auto [p, q, oq, op] : {std::array{b, r, orr, ob}, std::array{d, a, oa, od}}) {
            AddTriangle(p, q, oq);
            AddTriangle(p, oq, op);
        }
        if (i == 0) {
            AddTriangle(a, b, ob);
            AddTriangle(a, ob, oa);
        }
        if (i + 1 == bands) {
            AddTriangle(r, d, od);
            AddTriangle(r, od, orr);
        }
    }
    EndTriangles();
    EndCover(cover);
}

void DrawList::FillRoundedRect(const Rect& rect, float radius, Color color) {
    // At most half the shorter side, so the corner arcs cannot overlap; a negative radius becomes
    // 0.
    const float r = Clamp(radius, 0.0f, std::min(std::fabs(rect.width), std::fabs(rect.height)) * 0.5f);
    const float rPx = r * transform.UniformScale();
    // Corners under half a pixel are drawn square; rounder ones get at least two segments each.
    const int perCorner = rPx < 0.5f ? 0 : std::max(2, CircleSegmentCount(rPx) / 4);
    AppendRoundedRectPoints(rect, r, perCorner, scratchLocal);
    ToScreen(scratchLocal);
    scratchColors.assign(scratchLocal.size(), Faded(color));
    FillOutline(true);
}

void DrawList::FillCircle(Vec2 center, float radius, Color color) { FillEllipse(center, {radius, radius}, color); }

void DrawList::FillEllipse(Vec2 center, Vec2 radii, Color color) {
    radii = {std::fabs(radii.x), std::fabs(radii.y)};
    const float scale = transform.UniformScale();
    const float rPx = std::max(radii.x, radii.y) * scale;
    // Also rejects NaN, and keeps the division by rPx below away from zero.
    if (!(rPx > 0.0f)) return;
    // Below a pixel the feather would swallow the shape: draw a pixel-sized dot as faint as the
    // area it stands for.
    if (rPx < 1.0f) {
        // At 0.5 pixels the alpha falls to a quarter and the radii double to reach one pixel.
        color.a *= rPx * rPx;
        radii = radii / rPx;
    }
    FillEllipseSegments(center, radii, color);
}

void DrawList::FillEllipseSegments(Vec2 center, Vec2 radii, Color color) {
    const float rPx = std::max(radii.x, radii.y) * transform.UniformScale();
    const int segments = CircleSegmentCount(rPx);
    // The segment count comes from the larger radius, and both radii grow by the same factor, so
    // an ellipse keeps its proportions.
    AppendArcPoints(center, radii * EqualAreaFactor(segments), 0, 360, segments, false, scratchLocal);
    ToScreen(scratchLocal);
    scratchColors.assign(scratchLocal.size(), Faded(color));
    FillOutline(true);
}

void DrawList::StrokePolyline(std::span<const Vec2> points, float width, Color color, bool closed) {
    ToScreen(points);
    // The points take the full transform but the width only its mean scale: under a scale of (4,
    // 1) the line is twice as wide all along.
    StrokePath(width * transform.UniformScale(), Faded(color), closed);
}

void DrawList::StrokeCircle(Vec2 center, float radius, float width, Color color) {
    const float scale = transform.UniformScale();
    // Segments are counted for the stroke's outer edge, where the facets are longest.
    const float outerPx = (std::fabs(radius) + width * 0.5f) * scale;
    const int segments = CircleSegmentCount(outerPx);
    const float r = radius * EqualLengthFactor(segments);
    AppendArcPoints(center, {r, r}, 0, 360, segments, false, scratchLocal);
    ToScreen(scratchLocal);
    StrokePath(width * scale, Faded(color), true);
}

void DrawList::StrokeArc(Vec2 center, float radius, float startDegrees, float endDegrees, float width, Color color) {
    const float sweep = endDegrees - startDegrees;
    // A full turn or more becomes a closed circle, so there are no two ends meeting at a seam.
    if (std::fabs(sweep) >= 360.0f) {
        StrokeCircle(center, radius, width, color);
        return;
    }
    const float scale = transform.UniformScale();
    const int full = CircleSegmentCount((std::fabs(radius) + width * 0.5f) * scale);
    // The arc takes its share of a full circle's segments, rounded up: a quarter turn of 32 gets
    // 8. The sweep may be negative, hence fabs.
    const int segments = std::max(1, static_cast<int>(std::ceil(static_cast<float>(full) * std::fabs(sweep) / 360.0f)));
    const float r = radius * EqualLengthFactor(full);
    AppendArcPoints(center, {r, r}, startDegrees, sweep, segments, true, scratchLocal);
    ToScreen(scratchLocal);
    StrokePath(width * scale, Faded(color), false);
}

void DrawList::StrokeRoundedRect(const Rect& rect, float radius, float width, Color color) {
    const float r = Clamp(radius, 0.0f, std::min(std::fabs(rect.width), std::fabs(rect.height)) * 0.5f);
    const float scale = transform.UniformScale();
    const float rPx = (r + width * 0.5f) * scale;
    // The centre line's radius decides whether corners are square, while the outer edge's decides
    // how many segments they get.
    const int perCorner = r * scale < 0.5f ? 0 : std::max(2, CircleSegmentCount(rPx) / 4);
    AppendRoundedRectPoints(rect, r, perCorner, scratchLocal);
    ToScreen(scratchLocal);
    StrokePath(width * scale, Faded(color), true);
}

void DrawList::DrawText(std::string_view text, Vec2 position, const TextStyle& style) {
    if (text.empty()) return;
    TextItem item;
    item.text = std::string(text);
    item.position = transform.TransformPoint(position);
    // A text keeps just a position, an angle and a mean scale, so shear, mirroring and uneven
    // scaling do not reach its letters.
    item.angleDegrees = transform.RotationDegrees();
    item.style = style;
    const float scale = transform.UniformScale();
    item.style.sizePx *= scale;
    item.style.outlineWidth *= scale;
    item.style.color = Faded(style.color);
    item.style.outlineColor = Faded(style.outlineColor);
    // Text below one pixel, or with NaN or infinite values, is dropped before the command is
    // added, so no command points to a missing item.
    if (!IsFinite(item.position) || !(item.style.sizePx >= 1.0f) || !IsFinite(item.style.sizePx)) return;
    commands.push_back({DrawCommandType::Text, static_cast<uint32_t>(texts.size()), 1});
    texts.push_back(std::move(item));
}

// Copies the first commandCount commands with the items they use. Those are already in screen
// space, so this list's transform and opacity are not applied, and the other list's overlay and
// backdrop marks are not taken over. The other list must not be this one, since a vector cannot
// insert a range of itself.
void DrawList::AppendDrawList(const DrawList& other, size_t commandCount) {
    const size_t count = std::min(commandCount, other.commands.size());
    const bool whole = count == other.commands.size();
    const auto vertexOffset = static_cast<uint32_t>(vertices.size());
    const auto indexOffset = static_cast<uint32_t>(indices.size());
    const auto textOffset = static_cast<uint32_t>(texts.size());
    const auto layerOffset = static_cast<uint32_t>(layers.size());
    // Commands index their triangles, texts and layers in recording order, so a run of first
    // commands uses a run of first items of each.
    size_t indexCount = whole ? other.indices.size() : 0, textCount = whole ? other.texts.size() : 0,
           layerCount = whole ? other.layers.size() : 0;
    for (size_t k = 0; k < count && !whole; ++k) {
        const DrawCommand& c = other.commands[k];
        size_t& used = c.type == DrawCommandType::Triangles ? indexCount : c.type == DrawCommandType::Text ? textCount : layerCount;
        // One past the last item used: a command with first 6 and count 3 needs 9 indices.
        used = std::max(used, static_cast<size_t>(c.first) + c.count);
    }
    size_t vertexCount = whole ? other.vertices.size() : 0;
    // The highest vertex used decides how many to copy: indices 0, 1, 2, 0, 2, 5 need 6 vertices.
    for (size_t i = 0; i < indexCount && !whole; ++i) vertexCount = std::max(vertexCount, static_cast<size_t>(other.indices[i]) + 1);
    layers.insert(layers.end(), other.layers.begin(), other.layers.begin() + static_cast<std::ptrdiff_t>(layerCount));
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.begin() + static_cast<std::ptrdiff_t>(vertexCount));
    // Indices shift by the vertices already here: with 100 present, 3 becomes 103.
    for (size_t i = 0; i < indexCount; ++i) indices.push_back(other.indices[i] + vertexOffset);
    texts.insert(texts.end(), other.texts.begin(), other.texts.begin() + static_cast<std::ptrdiff_t>(textCount));
    size_t nextCover = 0;
    for (size_t k = 0; k < count; ++k) {
        DrawCommand c = other.commands[k];
        const bool startsCover = nextCover < other.covers.size() && other.covers[nextCover].command == k;
        if (c.type == DrawCommandType::Triangles) {
            c.first += indexOffset;
            // Triangles that follow on without a gap join the previous command, which may be one
            // recorded here before the call. The start of a cover is kept apart, because its cover
            // must name a command that begins with it.
            if (!startsCover && !commands.empty() && commands.back().type == DrawCommandType::Triangles &&
                commands.back().first + commands.back().count == c.first) {
                commands.back().count += c.count;
                continue;
            }
        } else {
            c.first += c.type == DrawCommandType::Layer ? layerOffset : textOffset;
        }
        // Joined commands change the numbering, so the cover gets the index its command is about
        // to have here.
        if (startsCover) covers.push_back({commands.size(), other.covers[nextCover++].screen});
        commands.push_back(c);
    }
}

void DrawList::DrawLayer(LayerItem layer) {
    // An empty layer adds no command. Otherwise the item is stored as given, its position
    // untouched by the list's transform.
    if (!layer.content || layer.content->IsEmpty()) return;
    commands.push_back({DrawCommandType::Layer, static_cast<uint32_t>(layers.size()), 1});
    layers.push_back(std::move(layer));
}

}  // namespace engine
