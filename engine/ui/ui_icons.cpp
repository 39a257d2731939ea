/*
 * Draws interface glyphs from shapes sized as fractions of one square, so they scale with the rect
 * they get. An icon call cuts its rect to a centred square with SquareIn; the white glyphs then
 * hand their shapes as a callback to WithDrop, which runs it once for the drop and once for the
 * glyph. Star and Coin lay down their own drop and coloured layers instead. Later shapes cover
 * earlier ones, so the order of the calls matters.
 */
#include "engine/ui/ui_icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/ui/ui_style.h"

namespace engine::ui_icons {
namespace {

constexpr Color GLYPH{1, 1, 1, 1};
constexpr Color DROP{0.05f, 0.08f, 0.15f, 0.35f};

// Places points by fractions of the side, with v growing downwards. With c = (50, 50) and s = 100,
// At(0.2, 0.8) is (20, 80).
struct Square {
    Vec2 c;
    float s;  // side
    Vec2 At(float u, float v) const { return {c.x + (u - 0.5f) * s, c.y + (v - 0.5f) * s}; }  // u, v in 0..1
};

// The shorter side wins: a 200 by 100 rect gives a side of 100, with 50 free at the left and
// right.
Square SquareIn(const Rect& r) { return {r.Center(), std::min(r.width, r.height)}; }

// Draws the glyph twice: a soft drop below, then the glyph itself.
void WithDrop(DrawList& list, const Square& q, const std::function<void(const Square&, Color)>& glyph) {
    // The callback must place and paint by its two arguments alone; one that used the caller's
    // rect would draw both passes on the same spot.
    glyph({q.c + Vec2{0, q.s * 0.05f}, q.s}, DROP);
    glyph(q, GLYPH);
}

// Ten points, 36 degrees apart starting straight up, alternate between the outer and inner radius:
// 50 and 22.5 for a side of 100 at scale 1. `out` is cleared first, so one vector can serve
// several calls.
void StarPoints(const Square& q, float scale, std::vector<Vec2>& out) {
    out.clear();
    const float outer = q.s * 0.5f * scale, inner = outer * 0.45f;
    for (int i = 0; i < 10; ++i) {
        const float a = (-90.0f + 36.0f * static_cast<float>(i)) * DEG2RAD;
        const float rr = i % 2 == 0 ? outer : inner;
        // A star reaches a full radius up but only about 0.81 of it down. Moving it down by 0.04
        // of the side evens that out: -0.46 to about +0.44 at scale 1.
        out.push_back(q.c + Vec2{std::cos(a), std::sin(a)} * rr + Vec2{0, q.s * 0.04f});
    }
}

}  // namespace

void Close(DrawList& list, Rect r) {
    WithDrop(list, SquareIn(r), [&](const Square& q, Color c) {
        const float w = q.s * 0.2f;
        const Vec2 a[2] = {q.At(0.2f, 0.2f), q.At(0.8f, 0.8f)}, b[2] = {q.At(0.8f, 0.2f), q.At(0.2f, 0.8f)};
        list.StrokePolyline(a, w, c);
        list.StrokePolyline(b, w, c);
        for (Vec2 p : {a[0], a[1], b[0], b[1]}) list.FillCircle(p, w * 0.5f, c);  // round ends
    });
}

void Pause(DrawList& list, Rect r) {
    WithDrop(list, SquareIn(r), [&](const Square& q, Color c) {
        list.FillRoundedRect({q.At(0.2f, 0.12f).x, q.At(0, 0.12f).y, q.s * 0.22f, q.s * 0.76f}, q.s * 0.06f, c);
        list.FillRoundedRect({q.At(0.58f, 0.12f).x, q.At(0, 0.12f).y, q.s * 0.22f, q.s * 0.76f}, q.s * 0.06f, c);
    });
}

void Play(DrawList& list, Rect r) {
    WithDrop(list, SquareIn(r), [&](const Square& q, Color c) {
        const Vec2 tri[3] = {q.At(0.25f, 0.12f), q.At(0.88f, 0.5f), q.At(0.25f, 0.88f)};
        list.FillConvexPolygon(tri, c);
    });
}

void Restart(DrawList& list, Rect r) {
    WithDrop(list, SquareIn(r), [&](const Square& q, Color c) {
        const float radius = q.s * 0.32f, w = q.s * 0.15f;
        list.StrokeArc(q.c, radius, -40, 250, w, c);
        // Arrow head at the arc's start, pointing along it (clockwise on screen).
        const float a = -40 * DEG2RAD;
        const Vec2 tip = q.c + Vec2{std::cos(a), std::sin(a)} * radius;
        const Vec2 along{-std::sin(a), std::cos(a)}, out{std::cos(a), std::sin(a)};
        const float h = q.s * 0.22f;
        const Vec2 head[3] = {tip + out * h, tip - out * h, tip + along * h * 1.1f};
        list.FillConvexPolygon(head, c);
    });
}

void Home(DrawList& list, Rect r) {
    WithDrop(list, SquareIn(r), [&](const Square& q, Color c) {
        const Vec2 roof[3] = {q.At(0.5f, 0.08f), q.At(0.94f, 0.48f), q.At(0.06f, 0.48f)};
        list.FillConvexPolygon(roof, c);
        // The walls start at 0.44, above the roof's base at 0.48, so the overlap leaves no seam.
        const Vec2 lo = q.At(0.2f, 0.44f);
        list.FillRect({lo.x, lo.y, q.s * 0.6f, q.s * 0.46f}, c);
    });
    // The door is cut out in the button's own colour would need to know it: a dark door reads on all.
    const Square q = SquareIn(r);
    // Drawn after WithDrop, so it lies over the white walls and is painted once. Its foot, 0.62 +
    // 0.28 = 0.9, meets theirs, 0.44 + 0.46.
    const Vec2 d = q.At(0.41f, 0.62f);
    list.FillRoundedRect({d.x, d.y, q.s * 0.18f, q.s * 0.28f}, q.s * 0.04f, Color{0.1f, 0.15f, 0.25f, 0.55f});
}

void Check(DrawList& list, Rect r) {
    WithDrop(list, SquareIn(r), [&](const Square& q, Color c) {
        const Vec2 path[3] = {q.At(0.14f, 0.52f), q.At(0.4f, 0.78f), q.At(0.88f, 0.24f)};
        list.StrokePolyline(path, q.s * 0.18f, c);
        for (Vec2 p : path) list.FillCircle(p, q.s * 0.09f, c);
    });
}

void Lock(DrawList& list, Rect r) {
    WithDrop(list, SquareIn(r), [&](const Square& q, Color c) {
        // With y down, 180 to 360 degrees is the upper half of the circle. Straight legs continue
        // from its ends to 0.48, just inside the body, which starts at 0.46.
        list.StrokeArc(q.At(0.5f, 0.38f), q.s * 0.2f, 180, 360, q.s * 0.11f, c);
        const Vec2 lo = q.At(0.24f, 0.34f);
        const Vec2 shackle[2] = {q.At(0.3f, 0.38f), q.At(0.3f, 0.48f)}, shackle2[2] = {q.At(0.7f, 0.38f), q.At(0.7f, 0.48f)};
        list.StrokePolyline(shackle, q.s * 0.11f, c);
        list.StrokePolyline(shackle2, q.s * 0.11f, c);
        list.FillRoundedRect({lo.x, q.At(0, 0.46f).y, q.s * 0.52f, q.s * 0.44f}, q.s * 0.08f, c);
    });
}

void Music(DrawList& list, Rect r) {
    WithDrop(list, SquareIn(r), [&](const Square& q, Color c) {
        list.FillEllipse(q.At(0.3f, 0.78f), {q.s * 0.14f, q.s * 0.11f}, c);
        list.FillEllipse(q.At(0.76f, 0.68f), {q.s * 0.14f, q.s * 0.11f}, c);
        const Vec2 stem1[2] = {q.At(0.42f, 0.78f), q.At(0.42f, 0.2f)}, stem2[2] = {q.At(0.88f, 0.68f), q.At(0.88f, 0.1f)};
        list.StrokePolyline(stem1, q.s * 0.07f, c);
        list.StrokePolyline(stem2, q.s * 0.07f, c);
        // The outer corners allow for half the stem width, 0.42 - 0.035 = 0.385 and 0.88 + 0.035 =
        // 0.915, so the beam ends flush with the stems and covers their tops.
        const Vec2 beam[4] = {q.At(0.385f, 0.16f), q.At(0.915f, 0.06f), q.At(0.915f, 0.2f), q.At(0.385f, 0.3f)};
        list.FillConvexPolygon(beam, c);
    });
}

void Sound(DrawList& list, Rect r) {
    WithDrop(list, SquareIn(r), [&](const Square& q, Color c) {
        const Vec2 body[6] = {q.At(0.08f, 0.36f), q.At(0.26f, 0.36f), q.At(0.5f, 0.14f),
                              q.At(0.5f, 0.86f), q.At(0.26f, 0.64f), q.At(0.08f, 0.64f)};
        // The outline turns inwards where the box meets the cone, so it is not convex and needs
        // FillPolygon.
        list.FillPolygon(body, c);
        list.StrokeArc(q.At(0.5f, 0.5f), q.s * 0.18f, -45, 45, q.s * 0.07f, c);
        list.StrokeArc(q.At(0.5f, 0.5f), q.s * 0.34f, -45, 45, q.s * 0.07f, c);
    });
}

void Star(DrawList& list, Rect r, bool lit) {
    const Square q = SquareIn(r);
    std::vector<Vec2> points;
    StarPoints({q.c + Vec2{0, q.s * 0.05f}, q.s}, 1.0f, points);
    list.FillPolygon(points, DROP);
    StarPoints(q, 1.0f, points);
    const Color outline = lit ? Color::Hex(0xB87A10) : Color::Hex(0x1F3460);
    list.FillPolygon(points, outline);
    // The smaller star leaves the larger one showing as a rim. StarPoints shifts both by the same
    // amount, so they stay concentric.
    StarPoints(q, 0.8f, points);
    if (lit) {
        list.FillPolygonGradient(points, {q.c.y - q.s * 0.4f, Color::Hex(0xFFE585), q.c.y + q.s * 0.4f, ui_style::COIN});
    } else {
        list.FillPolygon(points, Color::Hex(0x2A4272));
    }
}

void Coin(DrawList& list, Rect r) {
    const Square q = SquareIn(r);
    const float radius = q.s * 0.48f;
    list.FillCircle(q.c + Vec2{0, q.s * 0.05f}, radius, DROP);
    list.FillCircle(q.c, radius, Color::Hex(0xC98A12));
    list.FillCircle(q.c, radius * 0.84f, ui_style::COIN);
    list.StrokeCircle(q.c, radius * 0.62f, radius * 0.1f, Color::Hex(0xE0A322));
    list.FillEllipse(q.c + Vec2{-radius * 0.3f, -radius * 0.36f}, {radius * 0.22f, radius * 0.12f}, Color{1, 1, 1, 0.55f});
}

}  // namespace engine::ui_icons
