#include "game/look/backdrop.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;
using engine::Lerp;

// A repeatable pseudo-random value in [0, 1) for an integer cell: the sky's stars and clouds
// stay put from frame to frame without storing them.
float Hash(int i, float seed) {
    const float s = std::sin(static_cast<float>(i) * 127.1f + seed * 311.7f) * 43758.5453f;
    return s - std::floor(s);
}

float Wrap(float v, float period) { return v - std::floor(v / period) * period; }

}  // namespace

void Backdrop::Draw(engine::DrawList& list, const engine::RenderContext& context) {
    Rect view = context.camera.ViewRect();
    // A little margin so feathered edges never show at the screen border.
    view = {view.x - 1, view.y - 1, view.width + 2, view.height + 2};
    const float time = static_cast<float>(context.time);
    uint64_t inputs = engine::CachedLayer::Digest(0, paletteRevision);
    for (float f : {view.x, view.y, view.width, view.height}) inputs = engine::CachedLayer::Digest(inputs, f);
    const Color farthest = Color::Lerp(palette.hillsFar, palette.skyHorizon, 0.55f);
    auto range = [&](engine::DrawList& l) { DrawRange(l, view, 0.15f, -1.0f, 4.5f, 1.7f, farthest); };
    if (palette.night) {
        // Stars twinkle: drawn afresh between the kept sky and range.
        stillSky.Draw(list, inputs, [&](engine::DrawList& l) { DrawSky(l, view); });
        DrawLights(list, view, time);
        stillRange.Draw(list, inputs, range);
    } else {
        // A sun (or no light at all) that does not change: one picture with the sky and range.
        stillSky.Draw(list, inputs, [&](engine::DrawList& l) {
            DrawSky(l, view);
            DrawLights(l, view, time);
            range(l);
        });
    }
    DrawClouds(list, view, time);
    DrawWeather(list, view, time);
}

Color Backdrop::SkyAt(float y) const {
    const float t = std::clamp((y - HORIZON_Y) / (SKY_TOP_Y - HORIZON_Y), 0.0f, 1.0f);
    return Color::Lerp(palette.skyHorizon, palette.skyTop, t);
}

void Backdrop::DrawSky(engine::DrawList& list, const Rect& v) {
    // The draw list shades a rectangle's gradient as one-colour bands, which the software
    // renderer fills fast. The plain parts above and below are drawn after it and reach a
    // little into it, so their soft edges fall on matching colour and leave no seam.
    const float top = v.y + v.height, bottom = v.y;
    const float g0 = std::max(bottom, HORIZON_Y), g1 = std::min(top, SKY_TOP_Y);
    if (g1 > g0) {
        const Color low = SkyAt(g0), high = SkyAt(g1);
        list.FillRectGradient({v.x, g0, v.width, g1 - g0}, low, high);  // min-y edge first: the bottom in the world
    }
    constexpr float OVERLAP = 0.05f;
    if (top > SKY_TOP_Y) {
        const float from = std::max(bottom, SKY_TOP_Y - OVERLAP);
        list.FillRect({v.x, from, v.width, top - from}, palette.skyTop);
    }
    if (bottom < HORIZON_Y) {
        const float to = std::min(top, HORIZON_Y + OVERLAP);
        list.FillRect({v.x, bottom, v.width, to - bottom}, palette.skyHorizon);
    }
}

void Backdrop::DrawLights(engine::DrawList& list, const Rect& v, float time) {
    // Sky objects hang almost still: they follow the camera at 95 %.
    const Vec2 centre = v.Center();
    if (palette.night) {
        for (int i = 0; i < 45; ++i) {
            const Vec2 p{v.x + Hash(i, 1) * v.width, Lerp(HORIZON_Y + 2, v.y + v.height, Hash(i, 2))};
            const float twinkle = 0.55f + 0.45f * std::sin(time * (1.0f + Hash(i, 3) * 2.0f) + static_cast<float>(i));
            list.FillCircle(p, 0.03f + 0.05f * Hash(i, 4), Color::Hex(0xFFFFFF, 0.35f + 0.55f * twinkle * Hash(i, 5)));
        }
        const Vec2 moon{centre.x + v.width * 0.28f, std::min(v.y + v.height - 2.6f, 7.0f)};
        // Halos are opaque colours mixed with the sky behind them: large translucent shapes
        // cost the software renderer far more than opaque ones.
        const Color sky = SkyAt(moon.y);
        list.FillCircle(moon, 2.2f, Color::Lerp(sky, palette.glow, 0.08f));
        list.FillCircle(moon, 1.6f, Color::Lerp(sky, palette.glow, 0.18f));
        list.FillCircle(moon, 1.05f, palette.glow);
        list.FillCircle(moon + Vec2{-0.3f, -0.2f}, 0.18f, Color::Hex(0xD8D4B8));
        list.FillCircle(moon + Vec2{0.1f, 0.4f}, 0.12f, Color::Hex(0xD8D4B8));
        return;
    }
    if (palette.embers) {
        return;  // the ember glow is the sky's own horizon colour
    }
    const Vec2 sun{centre.x - v.width * 0.3f, std::min(v.y + v.height - 2.8f, 7.0f)};
    const Color sky = SkyAt(sun.y);
    list.FillCircle(sun, 2.6f, Color::Lerp(sky, palette.glow, 0.12f));
    list.FillCircle(sun, 1.8f, Color::Lerp(sky, palette.glow, 0.3f));
    list.FillCircle(sun, 1.2f, palette.glow);
}

void Backdrop::DrawRange(engine::DrawList& list, const Rect& v, float parallax, float baseY, float height, float seed,
                         Color color) {
    // A far range scrolls at a fraction of the camera's speed, so the course seems deep.
    const float shift = v.Center().x * parallax;
    scratch.clear();
    const float step = v.width / 48.0f;
    for (int i = 0; i <= 48; ++i) {
        const float x = v.x + static_cast<float>(i) * step;
        const float u = (x - shift) * 0.18f + seed;
        const float y = baseY + height * (0.55f + 0.25f * std::sin(u) + 0.15f * std::sin(u * 2.3f + 1.1f) + 0.05f * std::sin(u * 5.1f));
        scratch.push_back({x, y});
    }
    const float floor = std::min(v.y, baseY - 12.0f);
    scratch.push_back({v.x + v.width, floor});
    scratch.push_back({v.x, floor});
    list.FillPolygon(scratch, color);
}

void Backdrop::DrawClouds(engine::DrawList& list, const Rect& v, float time) {
    if (palette.clouds <= 0) return;
    if (cloudLayers.size() < static_cast<size_t>(palette.clouds)) cloudLayers.resize(static_cast<size_t>(palette.clouds));
    // Clouds live on a strip of sky wider than any view and wrap around it.
    const float period = std::max(60.0f, v.width * 1.6f);
    const float parallax = v.Center().x * 0.7f;
    for (int i = 0; i < palette.clouds; ++i) {
        const float speed = 0.25f + 0.35f * Hash(i, 7);
        const float x = Wrap(Hash(i, 8) * period + time * speed - parallax + period * 0.5f, period) - period * 0.5f +
                        v.Center().x;
        const float y = 3.5f + 5.0f * Hash(i, 9);
        const float s = 0.7f + 0.6f * Hash(i, 10);
        // Out of sight on the strip: a cloud reaches 2.1 s to either side and 1.5 s up and down.
        if (x + 2.5f * s < v.x || x - 2.5f * s > v.x + v.width || y + 2 * s < v.y || y - 2 * s > v.y + v.height) continue;
        const Color sky = SkyAt(y);
        const Color c = Color::Lerp(sky, palette.cloud, palette.cloudAlpha);
        const Color shade = Color::Lerp(sky, Color::Lerp(palette.cloud, palette.skyTop, 0.18f), palette.cloudAlpha);
        uint64_t inputs = engine::CachedLayer::Digest(engine::CachedLayer::Digest(0, s), c);
        inputs = engine::CachedLayer::Digest(inputs, shade);
        // A kept picture moved a whole pixel at a time: drifting costs a copy, and only the
        // frames where it crosses a pixel touch the screen.
        cloudLayers[static_cast<size_t>(i)].DrawAtWholePixel(list, {x, y}, inputs, [&](engine::DrawList& l) {
            l.FillEllipse({0, -0.1f * s}, {2.1f * s, 0.55f * s}, shade);
            l.FillCircle({-1.0f * s, 0.1f * s}, 0.75f * s, c);
            l.FillCircle({0.1f * s, 0.45f * s}, 1.05f * s, c);
            l.FillCircle({1.1f * s, 0.05f * s}, 0.7f * s, c);
            l.FillEllipse({0, 0}, {2.0f * s, 0.5f * s}, c);
        });
    }
}

void Backdrop::DrawWeather(engine::DrawList& list, const Rect& v, float time) {
    if (palette.snow) {
        for (int i = 0; i < 60; ++i) {
            const float fall = 0.6f + 0.6f * Hash(i, 11);
            const float x = v.x + Wrap(Hash(i, 12) * v.width + std::sin(time * 0.8f + i) * 0.4f, v.width);
            const float y = v.y + Wrap(Hash(i, 13) * v.height - time * fall, v.height);
            list.FillCircle({x, y}, 0.05f + 0.06f * Hash(i, 14), Color::Hex(0xFFFFFF, 0.85f));
        }
    }
    if (palette.embers) {
        for (int i = 0; i < 40; ++i) {
            const float rise = 0.5f + 0.9f * Hash(i, 15);
            const float x = v.x + Wrap(Hash(i, 16) * v.width + std::sin(time * 1.3f + i) * 0.3f, v.width);
            const float y = v.y + Wrap(Hash(i, 17) * v.height + time * rise, v.height);
            const float a = 0.4f + 0.5f * std::sin(time * 3.0f + i * 1.7f) * std::sin(time * 3.0f + i * 1.7f);
            list.FillCircle({x, y}, 0.04f + 0.05f * Hash(i, 18), Color::Hex(0xFFB04A, a));
        }
    }
}

}  // namespace game
