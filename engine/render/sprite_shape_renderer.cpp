/*
 * Reads a sprite shape from a JSON record and draws it as filled, optionally outlined geometry.
 * ReadSpriteShape checks each field and copies it into a renderer, using the small readers and
 * ParseHexColor. Draw places the shape by the object's transform and records DrawShape either
 * directly or through a cached picture keyed by ShapeDigest. DrawShape takes its polygon from
 * Outline and its gradient span from LocalBounds, so those two must agree on the geometry.
 * SimplifyPolyline stands apart and thins point lists.
 */
#include "engine/render/sprite_shape_renderer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/render/cached_layer.h"
#include "engine/render/render_system.h"

namespace engine {

namespace {

constexpr float MAX_EXTENT = 1000.0f;
// The error text in ReadSpriteShape spells this number out, so change both together.
constexpr std::size_t MAX_POINTS = 4096;
// Nine degrees per segment. This affects Outline and gradient circles; a plain circle goes through
// FillCircle instead.
constexpr int CIRCLE_SEGMENTS = 40;

// Stricter than its name: a finite coordinate beyond MAX_EXTENT fails too.
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::fabs(v.x) <= MAX_EXTENT && std::fabs(v.y) <= MAX_EXTENT; }

std::optional<Vec2> ReadPoint(const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return std::nullopt;
    // Bounded as doubles: a float conversion of 1e300 is no point at all.
    const double x = j[0].get<double>(), y = j[1].get<double>();
    // Written as a negated <= so that NaN, which fails every comparison, is refused as well.
    if (!(std::fabs(x) <= MAX_EXTENT) || !(std::fabs(y) <= MAX_EXTENT)) return std::nullopt;
    Vec2 v{static_cast<float>(x), static_cast<float>(y)};
    if (!Finite(v)) return std::nullopt;
    return v;
}

// A missing key and a bad value both give nullopt, so callers test for the key first to tell them
// apart.
std::optional<float> ReadLength(const nlohmann::json& r, const char* key) {
    auto it = r.find(key);
    if (it == r.end() || !it->is_number()) return std::nullopt;
    const double v = it->get<double>();
    if (!(v >= 0 && v <= MAX_EXTENT)) return std::nullopt;
    return static_cast<float>(v);
}

std::optional<int> ReadInt(const nlohmann::json& r, const char* key) {
    auto it = r.find(key);
    // Only integer JSON numbers pass: 3 is read, while 3.0 is stored as a float and refused.
    if (it == r.end() || !it->is_number_integer()) return std::nullopt;
    const auto v = it->get<int64_t>();
    if (v < -100000 || v > 100000) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace

// Ramer-Douglas-Peucker with an explicit stack instead of recursion, so a long line cannot exhaust
// the call stack. Between (0, 0) and (2, 0), the point (1, 0.1) lies 0.1 off the chord: a
// tolerance of 0.2 drops it, 0.05 keeps it. A zero, negative or NaN tolerance returns the points
// unchanged.
std::vector<Vec2> SimplifyPolyline(const std::vector<Vec2>& points, float tolerance) {
    if (points.size() < 3 || !(tolerance > 0)) return points;
    std::vector<char> keep(points.size(), 0);
    keep.front() = keep.back() = 1;
    std::vector<std::pair<std::size_t, std::size_t>> spans{{0, points.size() - 1}};
    while (!spans.empty()) {
        const auto [from, to] = spans.back();
        spans.pop_back();
        const Vec2 a = points[from], d = points[to] - a;
        const float len = d.Length();
        // Starting below zero means a span with no inner points never exceeds the tolerance, which
        // ends the splitting.
        float worst = -1;
        std::size_t at = from;
        for (std::size_t i = from + 1; i < to; ++i) {
            const Vec2 p = points[i] - a;
            // The cross product over the chord length is the distance to the chord's line. When
            // both ends coincide, as in a closed loop, there is no line, so the distance to that
            // end is used.
            const float dist = len > 1e-6f ? std::fabs(d.x * p.y - d.y * p.x) / len : p.Length();
            if (dist > worst) {
                worst = dist;
                at = i;
            }
        }
        if (worst > tolerance) {
            // The farthest point lies strictly between the ends, so both halves are shorter than
            // the span and the loop finishes.
            keep[at] = 1;
            spans.push_back({from, at});
            spans.push_back({at, to});
        }
    }
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (keep[i]) out.push_back(points[i]);
    return out;
}

std::optional<Color> ParseHexColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    uint32_t value = 0;
    auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
    // from_chars stops at the first non-hex character without an error, so "#12345G" is caught
    // only by the end check.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (text.size() == 7) return Color::Hex(value);
    // The last two digits are alpha: "#FF000080" splits into 0xFF0000 and 128 / 255, about 0.5.
    return Color::Hex(value >> 8, static_cast<float>(value & 0xFF) / 255.0f);
}

// Returns an empty string on success, otherwise the first fault found. Reading goes on after a
// fault, so `out` may be partly changed when an error comes back. An absent field leaves the value
// `out` already had, except the shape, which becomes a box.
std::string ReadSpriteShape(const nlohmann::json& r, const ColorResolver& resolve, SpriteShapeRenderer& out) {
    if (!r.is_object()) return "a sprite shape must be an object";
    std::string error;
    auto fail = [&error](std::string message) {
        if (error.empty()) error = std::move(message);
    };
    // Gives nullopt both for an absent key and for a bad colour; only the latter records an error.
    // Hex text is tried before the resolver, which may be unset.
    auto color = [&](const char* key) -> std::optional<Color> {
        auto it = r.find(key);
        if (it == r.end()) return std::nullopt;
        if (!it->is_string()) {
            fail(std::string("'") + key + "' must be a colour text");
            return std::nullopt;
        }
        const std::string name = it->get<std::string>();
        if (auto hex = ParseHexColor(name)) return hex;
        if (resolve)
            if (auto c = resolve(name)) return c;
        fail(std::string("unknown colour '") + name + "' in '" + key + "'");
        return std::nullopt;
    };

    // Every field is type-checked before it is read: the record comes from a file.
    std::string kind = "box";
    if (auto it = r.find("shape"); it != r.end()) {
        if (it->is_string()) kind = it->get<std::string>();
        else fail("'shape' must be a text");
    }
    // An unknown kind leaves out.shape as it was, so the point count below is checked against the
    // earlier shape; the first error still wins.
    if (kind == "polygon") out.shape = ShapeKind::Polygon;
    else if (kind == "strip") out.shape = ShapeKind::Strip;
    else if (kind == "box") out.shape = ShapeKind::Box;
    else if (kind == "circle") out.shape = ShapeKind::Circle;
    else fail("unknown shape '" + kind.substr(0, 32) + "'");

    if (auto it = r.find("points"); it != r.end()) {
        out.points.clear();
        if (!it->is_array() || it->size() > MAX_POINTS) fail("'points' must be a list of at most 4096 points");
        else
            for (const auto& p : *it) {
                auto v = ReadPoint(p);
                if (!v) {
                    fail("'points' holds a point that is not two finite numbers");
                    // One bad point empties the whole list, so no half-read shape remains.
                    out.points.clear();
                    break;
                }
                out.points.push_back(*v);
            }
    }
    const std::size_t need = out.shape == ShapeKind::Polygon ? 3 : out.shape == ShapeKind::Strip ? 2 : 0;
    // Counts the points now in `out`, so a record without "points" passes if enough were there
    // before.
    if (out.points.size() < need) fail("a " + kind + " needs at least " + std::to_string(need) + " points");
    if (auto it = r.find("size"); it != r.end()) {
        if (auto v = ReadPoint(*it); v && v->x >= 0 && v->y >= 0) out.size = *v;
        else fail("'size' must be two non-negative numbers");
    }
    if (auto it = r.find("offset"); it != r.end()) {
        if (auto v = ReadPoint(*it)) out.offset = *v;
        else fail("'offset' must be two finite numbers");
    }
    // Pairs each key with the address of its field, so the four lengths share one check.
    for (auto [key, field] : {std::pair{"radius", &out.radius}, std::pair{"width", &out.width},
                              std::pair{"cornerRadius", &out.cornerRadius}, std::pair{"outlineWidth", &out.outlineWidth}}) {
        if (!r.contains(key)) continue;
        if (auto v = ReadLength(r, key)) *field = *v;
        else fail(std::string("'") + key + "' must be a non-negative number");
    }
    if (auto c = color("color")) out.color = *c;
    if (auto c = color("bottomColor")) out.bottomColor = *c;
    if (auto c = color("outline")) {
        out.outlineColor = *c;
        // DrawShape strokes nothing at zero width, so a colour given alone brings a thin width
        // with it, replacing any that `out` had.
        if (!r.contains("outlineWidth")) out.outlineWidth = 0.03f;
    }
    if (auto it = r.find("flipX"); it != r.end()) {
        if (it->is_boolean()) out.flipX = it->get<bool>();
        else fail("'flipX' must be true or false");
    }
    if (auto it = r.find("style"); it != r.end()) {
        if (it->is_string()) out.style = it->get<std::string>();
        else fail("'style' must be a text");
    }
    if (r.contains("sortingOrder")) {
        if (auto v = ReadInt(r, "sortingOrder")) out.sortingOrder = *v;
        else fail("'sortingOrder' must be a whole number");
    }
    if (r.contains("sortingLayer")) {
        if (auto v = ReadInt(r, "sortingLayer")) out.sortingLayer = *v;
        else fail("'sortingLayer' must be a whole number");
    }
    return error;
}

// Covers the unflipped shape before the object's transform; outline strokes are not added. A box
// of size (4, 2) at offset (1, 0) gives x = -1, y = -1, width 4, height 2.
Rect SpriteShapeRenderer::LocalBounds() const {
    switch (shape) {
        case ShapeKind::Box: return {offset.x - size.x * 0.5f, offset.y - size.y * 0.5f, size.x, size.y};
        case ShapeKind::Circle: return {offset.x - radius, offset.y - radius, radius * 2, radius * 2};
        case ShapeKind::Polygon:
        case ShapeKind::Strip: {
            if (points.empty()) return {};
            Vec2 lo = points[0], hi = points[0];
            for (Vec2 p : points) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
            // The points are the strip's top edge and its body hangs `width` below. Points from y
            // = 1 to y = 3 with width 0.5 give y = 0.5 and height 2.5.
            if (shape == ShapeKind::Strip) lo.y -= width;
            return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        }
    }
    return {};
}

// Builds the closed ring in local space, without repeating the first point. A box's corner radius
// is ignored here.
std::vector<Vec2> SpriteShapeRenderer::Outline() const {
    std::vector<Vec2> out;
    switch (shape) {
        case ShapeKind::Polygon: out = points; break;
        case ShapeKind::Strip:
            if (points.size() < 2) break;
            out = points;
            // Walking back along the lowered edge keeps the ring from crossing itself: (0, 0), (2,
            // 1) with width 0.5 continues with (2, 0.5), (0, -0.5).
            for (auto it = points.rbegin(); it != points.rend(); ++it) out.push_back({it->x, it->y - width});
            break;
        case ShapeKind::Box: {
            const Rect b = LocalBounds();
            out = {{b.x, b.y}, {b.x + b.width, b.y}, {b.x + b.width, b.y + b.height}, {b.x, b.y + b.height}};
            break;
        }
        case ShapeKind::Circle:
            for (int i = 0; i < CIRCLE_SEGMENTS; ++i) {
                const float a = static_cast<float>(i) * 2.0f * PI / CIRCLE_SEGMENTS;
                out.push_back(offset + Vec2{std::cos(a), std::sin(a)} * radius);
            }
            break;
    }
    return out;
}

void SpriteShapeRenderer::Draw(DrawList& list, const RenderContext&) {
    list.PushTransform();
    list.ApplyTransform(LocalToWorld(GetTransform()));
    // Mirrors about the object's own origin, not the shape's centre, so a shape offset to the
    // right ends up on the left.
    if (flipX) list.Scale({-1, 1});
    // The transform and flip are already on the list, outside the picture, so moving or flipping
    // the object does not change the digest.
    if (still) picture.Draw(list, ShapeDigest(), [this](DrawList& l) { DrawShape(l); });
    else DrawShape(list);
    list.PopTransform();
}

// Must fold in every field that DrawShape, Outline and LocalBounds read; a field left out could
// change while the digest, and so the cached picture's key, stayed the same.
uint64_t SpriteShapeRenderer::ShapeDigest() const {
    uint64_t h = CachedLayer::Digest(0, static_cast<uint64_t>(shape));
    for (const Vec2& p : points) h = CachedLayer::Digest(CachedLayer::Digest(h, p.x), p.y);
    for (float v : {size.x, size.y, cornerRadius, radius, width, offset.x, offset.y, outlineWidth}) h = CachedLayer::Digest(h, v);
    h = CachedLayer::Digest(CachedLayer::Digest(h, color), outlineColor);
    // Alpha -1 stands for no bottom colour, which keeps that case distinct from a fully
    // transparent black.
    h = CachedLayer::Digest(h, bottomColor ? *bottomColor : Color{0, 0, 0, -1});
    return h;
}

void SpriteShapeRenderer::DrawShape(DrawList& list) {
    const bool outline = outlineWidth > 0 && outlineColor.a > 0;
    switch (shape) {
        case ShapeKind::Circle:
            if (bottomColor) {
                auto ring = Outline();
                list.FillPolygonGradient(ring, {offset.y + radius, color, offset.y - radius, *bottomColor});
            } else {
                list.FillCircle(offset, radius, color);
            }
            // Pulled in by half the stroke so its outer edge meets the circle: radius 1 and width
            // 0.2 stroke at 0.9, covering 0.8 to 1.0.
            if (outline) list.StrokeCircle(offset, radius - outlineWidth * 0.5f, outlineWidth, outlineColor);
            break;
        case ShapeKind::Box:
            if (cornerRadius > 0 && !bottomColor) {
                const Rect b = LocalBounds();
                // The corner radius is held to half the shorter side: a 4 by 1 box asking for 2
                // gets 0.5.
                list.FillRoundedRect(b, std::min(cornerRadius, std::min(b.width, b.height) * 0.5f), color);
                if (outline) list.StrokeRoundedRect(b, std::min(cornerRadius, std::min(b.width, b.height) * 0.5f), outlineWidth, outlineColor);
                break;
            }
            // A box with a bottom colour or no corner radius is drawn as a four-point polygon, so
            // a gradient box has square corners.
            [[fallthrough]];
        case ShapeKind::Polygon: {
            auto poly = Outline();
            if (poly.size() < 3) break;
            const Rect b = LocalBounds();
            if (bottomColor) list.FillPolygonGradient(poly, {b.y + b.height, color, b.y, *bottomColor});
            else list.FillPolygon(poly, color);
            if (outline) list.StrokePolyline(poly, outlineWidth, outlineColor, true);
            break;
        }
        case ShapeKind::Strip: {
            auto poly = Outline();
            // Two points already yield four ring vertices; fewer points yield an empty ring, and
            // nothing is drawn.
            if (poly.size() < 4) break;
            if (bottomColor) {
                const Rect b = LocalBounds();
                list.FillPolygonGradient(poly, {b.y + b.height, color, b.y, *bottomColor});
            } else {
                list.FillPolygon(poly, color);
            }
            // Strokes the source points rather than the ring, so the line follows only the top
            // edge and leaves the sides and underside bare.
            if (outline) list.StrokePolyline(points, outlineWidth, outlineColor);
            break;
        }
    }
}

}  // namespace engine
