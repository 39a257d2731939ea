#include "game/level_select/map_pictures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/draw_list.h"
#include "game/core/game_controller.h"

namespace game::map_pictures {

namespace {

using engine::Color;
using engine::DrawList;
using engine::Vec2;

// Filled by position in PaletteFor, so the order of the fields matters. The flags come last and
// default to false, which is why the winter entry has to spell out two false values to reach
// `snow`. With no flag set, the page gets the cloud scene.
struct Palette {
    Color skyTop, horizon, hillsFar, groundTop, soil, water;
    bool night = false, embers = false, snow = false;
};

Palette PaletteFor(E::EnvironmentType type) {
    switch (type) {
        case E::EnvironmentType::HillNight:
            return {Color::Hex(0x0B1640), Color::Hex(0x2E4A8C), Color::Hex(0x28406B), Color::Hex(0x2F8F6A),
                    Color::Hex(0x3E2E3A), Color::Hex(0x2B6CB0), true};
        case E::EnvironmentType::Desert:
            return {Color::Hex(0xF6B25E), Color::Hex(0xFFE3B0), Color::Hex(0xE7B774), Color::Hex(0xF2CF8A),
                    Color::Hex(0xC8894E), Color::Hex(0x2FB3C9)};
        case E::EnvironmentType::Winter:
            return {Color::Hex(0x9FC9E8), Color::Hex(0xEAF6FF), Color::Hex(0xC9DDEE), Color::Hex(0xFFFFFF),
                    Color::Hex(0x9DB4C8), Color::Hex(0x6EC6E8), false, false, true};
        case E::EnvironmentType::Volcano:
            return {Color::Hex(0x2A1414), Color::Hex(0x7A2E1C), Color::Hex(0x4A2A24), Color::Hex(0x5A4A48),
                    Color::Hex(0x2A1E1E), Color::Hex(0xFF6A1A), false, true};
        case E::EnvironmentType::HillDay:
        default:
            return {Color::Hex(0x5DB8F5), Color::Hex(0xCDEBFF), Color::Hex(0x9BD38A), Color::Hex(0x6CC24A),
                    Color::Hex(0x8A5A3B), Color::Hex(0x3FA9F5)};
    }
}

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
// Multiplies alpha as well, so a tint with alpha 0.5 fades the shape. White leaves a colour as it
// is, and no tint with parts up to 1 can brighten it.
Color Times(Color c, Color tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }

// Small deterministic hash so each chapter's hills and stars differ but never change.
float Hash(int a, int b) {
    // Unsigned arithmetic wraps by definition, so the result is the same on each platform. The low
    // 16 bits are scaled to 0 to 1, both ends included. Callers give each property its own range
    // of `b`: the stars use 10 to 55, 80 to 125 and 150 to 195, so place, height and size do not
    // follow one another.
    uint32_t h = static_cast<uint32_t>(a) * 374761393u + static_cast<uint32_t>(b) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// A band of rolling hills from x0 to x1 whose crest is at `base` give or take `amp`.
std::vector<Vec2> HillBand(float x0, float x1, float base, float amp, float bottom, int seed) {
    std::vector<Vec2> pts;
    // The seed picks two phases and two frequencies. The sine weights 0.65 and 0.35 add up to 1,
    // so the crest cannot leave base ± amp.
    const float p1 = Hash(seed, 1) * 6.28f, p2 = Hash(seed, 2) * 6.28f;
    const float f1 = 0.16f + Hash(seed, 3) * 0.1f, f2 = 0.37f + Hash(seed, 4) * 0.2f;
    // The extra 0.01 absorbs the rounding that builds up over repeated 0.8 steps, which could
    // otherwise drop a last sample lying on x1.
    for (float x = x0; x <= x1 + 0.01f; x += 0.8f)
        pts.push_back({x, base + amp * (0.65f * std::sin(x * f1 + p1) + 0.35f * std::sin(x * f2 + p2))});
    // The two bottom corners close the shape and must stay the last two points: DrawBackgroundLand
    // cuts them off to get the bare crest line.
    pts.push_back({x1, bottom});
    pts.push_back({x0, bottom});
    return pts;
}

void DrawCloud(DrawList& list, Vec2 c, float s, Color color) {
    list.FillEllipse(c + Vec2{0, -0.25f * s}, {1.6f * s, 0.45f * s}, color);
    list.FillCircle(c + Vec2{-0.7f * s, 0}, 0.55f * s, color);
    list.FillCircle(c + Vec2{0.1f * s, 0.25f * s}, 0.8f * s, color);
    list.FillCircle(c + Vec2{0.85f * s, 0}, 0.5f * s, color);
}

// A page background in parts: the sky, the stars or embers that move every frame, the clouds
// that drift, and the land. Sky and land never move and are kept as layers.
void DrawBackgroundSky(DrawList& list, int chapter) {
    const Palette p = PaletteFor(GameController::EnvironmentTypeForChapter(chapter, E::EnvironmentType::HillDay));
    const float hw = PAGE_SIZE.x / 2, hh = PAGE_SIZE.y / 2;
    // Top to bottom of the page in bands of one colour, each at most one 8-bit step from the
    // next: as smooth as a blend, and each row of a kept page one run of one colour. The
    // colours are those the sky's corners have always had.
    const engine::VerticalGradient sky{hh, p.skyTop, -4, p.horizon};
    list.FillRectGradient({-hw, -hh, 2 * hw, 2 * hh}, sky.At(-hh), p.skyTop);
}

void DrawBackground(DrawList& list, int chapter, double time) {
    const Palette p = PaletteFor(GameController::EnvironmentTypeForChapter(chapter, E::EnvironmentType::HillDay));
    const float hw = PAGE_SIZE.x / 2, hh = PAGE_SIZE.y / 2;
    if (p.night) {
        for (int i = 0; i < 46; ++i) {
            Vec2 s{-hw + Hash(chapter, 10 + i) * PAGE_SIZE.x, -1 + Hash(chapter, 80 + i) * (hh + 1)};
            float twinkle = 0.55f + 0.45f * static_cast<float>(std::sin(time * 2 + i));
            list.FillCircle(s, 0.05f + 0.06f * Hash(chapter, 150 + i), Color{1, 1, 0.9f, twinkle});
        }
        Vec2 moon{-9 + 18 * Hash(chapter, 7), 7.2f};
        list.FillCircle(moon, 2.1f, Color{1, 0.97f, 0.8f, 0.12f});
        list.FillCircle(moon, 1.3f, Color::Hex(0xFFF6D5));
        list.FillCircle(moon + Vec2{0.45f, 0.25f}, 1.1f, Mix(p.skyTop, p.horizon, 0.2f));
    } else if (p.embers) {
        list.FillEllipse({0, -4}, {26, 7}, Color::Hex(0xFF6A1A, 0.18f));
        for (int i = 0; i < 30; ++i) {
            float rise = static_cast<float>(std::fmod(time * (0.4 + 0.5 * Hash(chapter, 200 + i)) + Hash(chapter, 260 + i) * 18, 18.0));
            Vec2 e{-hw + Hash(chapter, 300 + i) * PAGE_SIZE.x, -8 + rise};
            list.FillCircle(e, 0.07f + 0.05f * Hash(chapter, 340 + i), Color::Hex(0xFFB347, 0.8f * (1 - rise / 18)));
        }
    }
}

// The clouds step together this many times a second, a pixel or less at a time on a phone or
// a desktop screen: between their steps nothing under them is drawn again.
constexpr double CLOUD_STEPS_PER_SECOND = 15;

// The clouds of a sky without stars or embers: each drifts at its own pace and comes round again.
std::vector<MapPicture::Drifter> BackgroundClouds(int chapter) {
    const Palette p = PaletteFor(GameController::EnvironmentTypeForChapter(chapter, E::EnvironmentType::HillDay));
    std::vector<MapPicture::Drifter> clouds;
    if (p.night || p.embers) return clouds;
    const Color cloud{1, 1, 1, p.snow ? 0.75f : 0.9f};
    for (int i = 0; i < 4; ++i) {
        const float speed = 0.15f + 0.1f * Hash(chapter, 400 + i), start = Hash(chapter, 410 + i) * 56;
        const float y = 5.5f + 3.5f * Hash(chapter, 420 + i), size = 0.9f + 0.6f * Hash(chapter, 430 + i);
        clouds.push_back({[speed, start, y](double time) {
                              const double stepped = std::floor(time * CLOUD_STEPS_PER_SECOND) / CLOUD_STEPS_PER_SECOND;
                              return Vec2{static_cast<float>(std::fmod(start + stepped * speed, 56.0)) - 28, y};
                          },
                          [size, cloud](DrawList& l, Color) { DrawCloud(l, {0, 0}, size, cloud); },
                          {-1.7f * size, -0.8f * size, 3.4f * size, 1.9f * size}});
    }
    return clouds;
}

// The desert's sun, in front of its clouds.
void DrawSun(DrawList& list, int chapter) {
    list.FillCircle({9 - 18 * Hash(chapter, 8), 7}, 2.4f, Color::Hex(0xFFF3C4, 0.35f));
    list.FillCircle({9 - 18 * Hash(chapter, 8), 7}, 1.6f, Color::Hex(0xFFF6DA));
}

void DrawBackgroundLand(DrawList& list, int chapter) {
    const Palette p = PaletteFor(GameController::EnvironmentTypeForChapter(chapter, E::EnvironmentType::HillDay));
    const float hw = PAGE_SIZE.x / 2, hh = PAGE_SIZE.y / 2;
    // Far hills: two silhouettes for depth, the nearer one a touch darker.
    list.FillPolygon(HillBand(-hw, hw, 0.5f, 2.2f, -hh, chapter * 7 + 1), Mix(p.hillsFar, p.horizon, 0.35f));
    // Painted back to front, so the order of the calls is the depth. Each chapter has a block of
    // seven seeds, of which the bands take three, so no two bands share a seed.
    list.FillPolygon(HillBand(-hw, hw, -2.5f, 1.8f, -hh, chapter * 7 + 2), p.hillsFar);
    if (p.snow)  // snow caps on the far range
        for (int i = 0; i < 5; ++i) {
            float x = -20 + i * 10 + 4 * Hash(chapter, 500 + i);
            list.FillConvexPolygon(std::vector<Vec2>{{x - 3, -1}, {x, 3.2f}, {x + 3, -1}}, Color::Hex(0xB9D0E4));
            // The cap follows the slopes of the peak below it: at y = 1.7 the cone is 3 * 1.5 /
            // 4.2, about 1.07, wide on either side, and the cap takes 1.1.
            list.FillConvexPolygon(std::vector<Vec2>{{x - 1.1f, 1.7f}, {x, 3.2f}, {x + 1.1f, 1.7f}}, Color::Hex(0xFFFFFF));
        }
    if (p.embers)  // a volcano cone glowing at its mouth
        for (int i = 0; i < 2; ++i) {
            float x = -12 + 24 * i + 4 * (Hash(chapter, 520 + i) - 0.5f);
            list.FillPolygon(std::vector<Vec2>{{x - 7, -6}, {x - 1.2f, 3.5f}, {x + 1.2f, 3.5f}, {x + 7, -6}}, Color::Hex(0x3A211D));
            list.FillEllipse({x, 3.5f}, {1.3f, 0.35f}, Color::Hex(0xFF6A1A));
            list.FillEllipse({x, 4.2f}, {2.2f, 1.2f}, Color::Hex(0xFF6A1A, 0.2f));
        }
    // Near ground: soil under a lighter top strip, with a pond (or lava pool) in one dip.
    std::vector<Vec2> ground = HillBand(-hw, hw, -7.2f, 0.9f, -hh, chapter * 7 + 3);
    list.FillPolygon(ground, p.soil);
    // Without the two bottom corners the stroke follows the crest only. With them it would also
    // run down the side of the page.
    std::vector<Vec2> strip(ground.begin(), ground.end() - 2);
    list.StrokePolyline(strip, 0.7f, p.groundTop);
    const float poolX = -14 + 28 * Hash(chapter, 9);
    list.FillEllipse({poolX, -9.2f}, {3.4f, 0.8f}, p.water.WithAlpha(p.embers ? 1.0f : 0.8f));
    list.FillEllipse({poolX, -8.75f}, {2.6f, 0.12f}, Color{1, 1, 1, p.embers ? 0.35f : 0.6f});
}

// Catmull-Rom through the control points, sampled finely: the path's centre line.
std::vector<Vec2> Smooth(const std::vector<Vec2>& c) {
    std::vector<Vec2> out;
    for (std::size_t i = 0; i + 1 < c.size(); ++i) {
        // The first and last control points stand in for their missing neighbours, so the curve
        // starts and ends exactly on them. The list must not be empty, since back() is read below.
        Vec2 p0 = c[i == 0 ? 0 : i - 1], p1 = c[i], p2 = c[i + 1], p3 = c[std::min(i + 2, c.size() - 1)];
        // t stops at 15/16, because the next segment begins with the shared point, and the final
        // point is added after the loop. Ten control points give 9 * 16 + 1 = 145 samples.
        for (int s = 0; s < 16; ++s) {
            float t = s / 16.0f, t2 = t * t, t3 = t2 * t;
            out.push_back((p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f);
        }
    }
    out.push_back(c.back());
    return out;
}

const std::vector<Vec2>& PathControl(int parity) {
    static const std::vector<Vec2> even = {{-13, -5.2f}, {-8.5f, -5.8f}, {-4.5f, -3.2f}, {-7.5f, 0.8f}, {-3.5f, 4},
                                           {1.5f, 3.2f}, {2.5f, -1.2f}, {6.5f, -4.2f}, {11, -2.2f}, {12.5f, 3.2f}};
    static const std::vector<Vec2> odd = {{-13, 3.4f}, {-9, 5}, {-5, 2.2f}, {-8.5f, -2}, {-4.5f, -5.3f},
                                          {0.5f, -4.2f}, {1.5f, 0.2f}, {5.5f, 3.8f}, {10, 1.6f}, {12.5f, -4}};
    // Parity 0 picks the even path and any other value the odd one, so pass chapter % 2 and not
    // the chapter number: 2 would give the odd path.
    return parity == 0 ? even : odd;
}

// The nodes stand 1.14 to 1.95 units along the path from either end in every chapter, so
// ending it 1.55 units in keeps both ends within half a unit of the end nodes' centres.
constexpr float WAY_END_TRIM = 1.55f;

std::vector<Vec2> TrimEnds(const std::vector<Vec2>& path, float trim) {
    // Drops whole segments until the rest of the trim falls inside one, then moves that segment's
    // start forward. With segments of length 1 and a trim of 1.55, the first is dropped and the
    // second starts 0.55 further on. A path shorter than the trim comes back empty.
    auto cutFront = [trim](std::vector<Vec2> pts) {
        float left = trim;
        for (std::size_t i = 1; i < pts.size(); ++i) {
            const float seg = Vec2::Distance(pts[i - 1], pts[i]);
            if (seg < left) {
                left -= seg;
                continue;
            }
            // `left` is above zero here and seg is at least as long, so the division is defined
            // for a positive trim. The point is moved before the ones ahead of it are erased.
            pts[i - 1] = pts[i - 1] + (pts[i] - pts[i - 1]) * (left / seg);
            pts.erase(pts.begin(), pts.begin() + static_cast<std::ptrdiff_t>(i - 1));
            return pts;
        }
        return std::vector<Vec2>{};
    };
    std::vector<Vec2> out = cutFront(path);
    // The same cut trims the far end on the reversed list, and the second reversal restores the
    // direction.
    std::reverse(out.begin(), out.end());
    out = cutFront(std::move(out));
    std::reverse(out.begin(), out.end());
    return out;
}

void DrawWayLine(DrawList& list, int parity, Color tint) {
    const std::vector<Vec2>& path = WayPathDrawn(parity);
    // A darker rim, opaque: translucent strokes cost the software renderer their whole area.
    list.StrokePolyline(path, WAY_LINE_WIDTH, Times(Color{0.62f, 0.62f, 0.66f, 1}, tint));
    // Narrower than the rim and drawn over it, so the rim shows only along both edges.
    list.StrokePolyline(path, 1.0f, Times(Color::Hex(0xFFFFFF), tint));
    // Dashes down the middle, like a cart track.
    float along = 0;
    std::vector<Vec2> dash;
    for (std::size_t i = 1; i < path.size(); ++i) {
        along += Vec2::Distance(path[i - 1], path[i]);
        // Along the path, 0.6 units are on and 0.6 off. Points collect while on, and the first
        // point that is off draws the dash. A single point makes no line and is dropped.
        bool on = std::fmod(along, 1.2f) < 0.6f;
        if (on) dash.push_back(path[i]);
        else if (!dash.empty()) {
            if (dash.size() > 1) list.StrokePolyline(dash, 0.16f, Mix(Times(Color::Hex(0xFFFFFF), tint), Color{1, 1, 1, tint.a}, 0.75f));
            dash.clear();
        }
    }
}

void DrawNode(DrawList& list, bool locked, Color tint) {
    const float r = NODE_RADIUS;
    const Color face = locked ? Color::Hex(0x8C96A3) : Color::Hex(0x4CC35A);
    list.FillCircle({0, -0.08f}, r, Times(Color::Hex(locked ? 0x5F6873 : 0x2E8F3C), tint));
    list.FillCircle({0, 0.04f}, r * 0.88f, Times(face, tint));
    // Gloss and outline take only the tint's alpha, so they stay white under a coloured tint yet
    // fade together with the node.
    list.FillEllipse({-0.22f, 0.38f}, {0.42f, 0.22f}, Color{1, 1, 1, 0.3f * tint.a});
    list.StrokeCircle({0, 0.04f}, r * 0.88f, 0.07f, Color{1, 1, 1, 0.85f * tint.a});
    if (locked) {  // a small padlock below the number
        list.FillRoundedRect({-0.2f, -0.8f, 0.4f, 0.28f}, 0.06f, Times(Color::Hex(0xFFC83D), tint));
        // The shackle's centre lies at y = -0.52, the top edge of the body (-0.8 + 0.28). Move
        // both together.
        list.StrokeArc({0, -0.52f}, 0.12f, 0, 180, 0.07f, Times(Color::Hex(0xFFC83D), tint));
    }
}

void DrawStar(DrawList& list, Color tint) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, alternating between the outer and the inner radius.
        // Starting at 90 degrees puts a tip at the top.
        float a = engine::PI / 2 + i * engine::PI / 5;
        float rad = i % 2 == 0 ? 0.36f : 0.16f;
        pts.push_back({rad * std::cos(a), rad * std::sin(a)});
    }
    std::vector<Vec2> shadow;
    // The enlarged copy reaches 0.36 * 1.22, about 0.44, from its centre, which with the small
    // drop still fits the half unit that StarPicture gives as bounds.
    for (Vec2 q : pts) shadow.push_back(q * 1.22f + Vec2{0, -0.03f});
    list.FillPolygon(shadow, Color{0.45f, 0.25f, 0.02f, 0.9f * tint.a});
    list.FillPolygon(pts, Times(Color::Hex(0xFFC83D), tint));
}

// The marker: a ring around the node and a flag-pin bobbing above it.
void DrawMarkerRing(DrawList& list, Color tint) {
    list.StrokeCircle({0, 0}, NODE_RADIUS * 1.18f, 0.14f, Times(Color::Hex(0xFFE07A), tint));
}

// The pin around its tip.
void DrawMarkerPin(DrawList& list, Color tint) {
    list.FillConvexPolygon(std::vector<Vec2>{{0, 0}, {-0.45f, 0.8f}, {0.45f, 0.8f}}, Times(Color::Hex(0xE8504A), tint));
    list.FillCircle({0, 0.95f}, 0.55f, Times(Color::Hex(0xE8504A), tint));
    list.FillCircle({0, 0.95f}, 0.24f, Times(Color::Hex(0xFFFFFF), tint));
}

void DrawLock(DrawList& list, Color tint) {
    const Color gold = Times(Color::Hex(0xFFC83D), tint);
    list.FillRoundedRect({-2.2f, -2.6f, 4.4f, 3.4f}, 0.5f, gold);
    list.FillRoundedRect({-2.2f, -2.6f, 4.4f, 0.5f}, 0.2f, Times(Color::Hex(0xD89A1E), tint));
    list.StrokeArc({0, 0.8f}, 1.35f, 0, 180, 0.55f, gold);
    list.FillCircle({0, -0.7f}, 0.45f, Times(Color::Hex(0x6B4A10), tint));
    list.FillRect({-0.16f, -1.9f, 0.32f, 1.1f}, Times(Color::Hex(0x6B4A10), tint));
}

void DrawAllClear(DrawList& list, Color tint, double time) {
    // Confetti falling over the last page and a golden trophy cup.
    const Color colors[5] = {Color::Hex(0xFFC83D), Color::Hex(0xE8504A), Color::Hex(0x4CC35A), Color::Hex(0x3A8DF0),
                             Color::Hex(0xFFFFFF)};
    for (int i = 0; i < 60; ++i) {
        // Each piece falls 22 units, from y = 11 to -11, at its own speed of 1.2 to 2.2, then
        // starts again. The hashed offset spreads the pieces out from the beginning.
        float fall = static_cast<float>(std::fmod(time * (1.2 + Hash(i, 1)) + Hash(i, 2) * 22, 22.0));
        Vec2 c{-18 + 36 * Hash(i, 3) + 0.6f * static_cast<float>(std::sin(time * 2 + i)), 11 - fall};
        float spin = static_cast<float>(time * 3 + i);
        // Moves and turns add up on the transform stack, so each push needs its pop, or the next
        // piece would inherit this one's place and angle.
        list.PushTransform();
        list.Translate(c);
        list.Rotate(spin * 40);
        list.FillRect({-0.14f, -0.07f, 0.28f, 0.14f}, Times(colors[i % 5], tint));
        list.PopTransform();
    }
    // The cup stands on the ground at the foot of the page, beside the cheer.
    list.PushTransform();
    // The cup's own coordinates run from y = 6 to 8.9, which this shift places at -8.7 to -5.8 on
    // the page.
    list.Translate({-7.6f, -14.7f});
    const Color gold = Times(Color::Hex(0xFFC83D), tint);
    list.FillRoundedRect({-1.4f, 6.0f, 2.8f, 0.45f}, 0.15f, Times(Color::Hex(0xD89A1E), tint));
    list.FillRect({-0.25f, 6.4f, 0.5f, 0.8f}, gold);
    list.FillPolygon(std::vector<Vec2>{{-1.3f, 8.9f}, {1.3f, 8.9f}, {0.8f, 7.2f}, {-0.8f, 7.2f}}, gold);
    list.StrokeArc({-1.3f, 8.3f}, 0.5f, 90, 270, 0.18f, gold);
    list.StrokeArc({1.3f, 8.3f}, 0.5f, -90, 90, 0.18f, gold);
    list.PopTransform();
}

MapSprite Make(std::string name, engine::Rect bounds, std::function<void(DrawList&, Color, double)> draw) {
    return std::make_shared<const MapPicture>(MapPicture{std::move(name), bounds, std::move(draw)});
}

// A picture that never moves: drawn once into a layer and reused while its tint stays.
MapSprite MakeStill(std::string name, engine::Rect bounds, std::function<void(DrawList&, Color)> draw) {
    // The draw slot stays empty and the picture goes into `under`, whose function gets no time. A
    // picture that must animate has to go through Make instead.
    MapPicture picture{std::move(name), bounds, nullptr};
    picture.under = std::move(draw);
    return std::make_shared<const MapPicture>(std::move(picture));
}

constexpr engine::Rect PAGE_BOUNDS{-PAGE_SIZE.x / 2, -PAGE_SIZE.y / 2, PAGE_SIZE.x, PAGE_SIZE.y};
constexpr engine::Rect NODE_BOUNDS{-1.3f, -1.3f, 2.6f, 2.6f};

}  // namespace

const std::vector<Vec2>& WayPath(int parity) {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<Vec2> even = Smooth(PathControl(0));
    static const std::vector<Vec2> odd = Smooth(PathControl(1));
    return parity == 0 ? even : odd;
}

const std::vector<Vec2>& WayPathDrawn(int parity) {
    // Only the stroke uses the shortened path. WayPathPointAt and DistanceToWayPath measure along
    // the full one, so fraction 0 lies 1.55 units before the visible start.
    static const std::vector<Vec2> even = TrimEnds(WayPath(0), WAY_END_TRIM);
    static const std::vector<Vec2> odd = TrimEnds(WayPath(1), WAY_END_TRIM);
    return parity == 0 ? even : odd;
}

Vec2 WayPathPointAt(int parity, float fraction) {
    const std::vector<Vec2>& path = WayPath(parity);
    float total = 0;
    for (std::size_t i = 1; i < path.size(); ++i) total += Vec2::Distance(path[i - 1], path[i]);
    // Walks the path by length, not by sample count. With segments of 2 and 3 and a fraction of
    // 0.6, 3 units are wanted: the first segment uses up 2, and the point lies 1/3 into the
    // second. Fractions outside 0 to 1 land on the ends.
    float want = engine::Clamp01(fraction) * total;
    for (std::size_t i = 1; i < path.size(); ++i) {
        float seg = Vec2::Distance(path[i - 1], path[i]);
        if (want <= seg && seg > 0) return path[i - 1] + (path[i] - path[i - 1]) * (want / seg);
        want -= seg;
    }
    // Reached when rounding leaves a tiny remainder after the last segment.
    return path.back();
}

float DistanceToWayPath(int parity, Vec2 point) {
    const std::vector<Vec2>& path = WayPath(parity);
    float best = 1e9f;
    for (std::size_t i = 1; i < path.size(); ++i) {
        Vec2 a = path[i - 1], ab = path[i] - a;
        // Projects the point onto the segment and clamps to its ends. For a = (0, 0), ab = (4, 0)
        // and point (6, 3), 24 / 16 = 1.5 becomes 1, so the distance is taken to (4, 0). A segment
        // of no length counts as its start point.
        float t = ab.SqrLength() > 0 ? engine::Clamp01(Vec2::Dot(point - a, ab) / ab.SqrLength()) : 0;
        best = std::min(best, Vec2::Distance(point, a + ab * t));
    }
    return best;
}

std::array<MapSprite, 16> ChapterBackgrounds() {
    std::array<MapSprite, 16> out;
    for (int c = 0; c < 16; ++c) {
        auto picture = std::make_shared<MapPicture>(MapPicture{"chapter_bg_" + std::to_string(c), PAGE_BOUNDS, nullptr});
        const Palette p = PaletteFor(GameController::EnvironmentTypeForChapter(c, E::EnvironmentType::HillDay));
        if (p.night || p.embers) {  // stars and embers show between the sky and the hills
            picture->under = [c](DrawList& l, Color) { DrawBackgroundSky(l, c); };
            picture->draw = [c](DrawList& l, Color, double t) { DrawBackground(l, c, t); };
            picture->over = [c](DrawList& l, Color) { DrawBackgroundLand(l, c); };
        } else {
            // The clouds and the desert's sun sail well above the highest hill, so sky and land
            // make one kept picture, opaque all over: the frame's clear is not needed under it.
            picture->under = [c](DrawList& l, Color) {
                DrawBackgroundSky(l, c);
                DrawBackgroundLand(l, c);
            };
            picture->drifters = BackgroundClouds(c);
            if (GameController::EnvironmentTypeForChapter(c, E::EnvironmentType::HillDay) == E::EnvironmentType::Desert)
                picture->over = [c](DrawList& l, Color) { DrawSun(l, c); };
        }
        out[static_cast<std::size_t>(c)] = std::move(picture);
    }
    return out;
}

MapSprite HomeBackdrop() {
    auto picture = std::make_shared<MapPicture>(*ChapterBackgrounds()[0]);
    picture->name = "home_backdrop";
    picture->draw = [sky = std::move(picture->under), moving = std::move(picture->draw)](DrawList& l, Color tint, double t) {
        if (sky) sky(l, tint);
        if (moving) moving(l, tint, t);
    };
    picture->under = nullptr;
    return picture;
}

std::array<MapSprite, 2> WayLines() {
    // The place in the array is the parity: even first, odd second. The bounds leave room around
    // the control points for the width of the stroke.
    return {MakeStill("way_line_even", {-15, -8, 30, 15}, [](DrawList& l, Color tint) { DrawWayLine(l, 0, tint); }),
            MakeStill("way_line_odd", {-15, -8, 30, 15}, [](DrawList& l, Color tint) { DrawWayLine(l, 1, tint); })};
}

std::array<Color, 16> WayLineColors() {
    // Warm sand on the day hills, pale moonlit stone at night, terracotta in the desert, ice blue
    // on the snow and glowing ember on the volcano, each chapter a shade of its own.
    return {Color::Hex(0xF7E1A8), Color::Hex(0xF3D59A), Color::Hex(0xC9D6F2), Color::Hex(0xB7C8EE),
            Color::Hex(0xE9A56B), Color::Hex(0xE39360), Color::Hex(0xDB8456), Color::Hex(0xBFE3F7),
            Color::Hex(0xA9D6F2), Color::Hex(0x96CBEF), Color::Hex(0xFF9A4D), Color::Hex(0xFF8540),
            Color::Hex(0xF9733A), Color::Hex(0xF4E8B0), Color::Hex(0xEFDDA0), Color::Hex(0xFBEFC4)};
}

std::array<MapSprite, 2> LevelButtonSprites() {
    // Index 0 is the playable node and index 1 the locked one, so swapping the entries would swap
    // the looks.
    return {MakeStill("level_btn_playable", NODE_BOUNDS, [](DrawList& l, Color tint) { DrawNode(l, false, tint); }),
            MakeStill("level_btn_locked", NODE_BOUNDS, [](DrawList& l, Color tint) { DrawNode(l, true, tint); })};
}

MapSprite StarPicture() { return MakeStill("star", {-0.5f, -0.5f, 1, 1}, [](DrawList& l, Color tint) { DrawStar(l, tint); }); }
MapSprite SelectionMarkerPicture() {
    auto picture = std::make_shared<MapPicture>(MapPicture{"marker", {-1.3f, -1.3f, 2.6f, 4.2f}, nullptr});
    picture->drifters.push_back({[](double) { return Vec2{0, 0}; }, DrawMarkerRing, {-1.3f, -1.3f, 2.6f, 2.6f}});
    picture->drifters.push_back({[](double time) { return Vec2{0, NODE_RADIUS + 0.25f + 0.15f * static_cast<float>(std::sin(time * 4))}; },
                                 DrawMarkerPin, {-0.6f, -0.1f, 1.2f, 1.7f}});
    return picture;
}
Color SkyTopColor(int chapter) {
    return PaletteFor(GameController::EnvironmentTypeForChapter(chapter, E::EnvironmentType::HillDay)).skyTop;
}

MapSprite LockedAreaPicture() { return MakeStill("locked_area", {-2.6f, -3.0f, 5.2f, 6.0f}, DrawLock); }
MapSprite AllClearPicture() { return Make("all_clear", PAGE_BOUNDS, DrawAllClear); }

}  // namespace game::map_pictures
