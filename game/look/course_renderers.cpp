/*
 * Draws the moving parts of a course and the wind sign in each object's local space, between a
 * PushTransform and its PopTransform. Motion is worked out from context.time and, for scattered
 * items, from Hash of their index, so no positions are kept between frames. Early returns come
 * before the push, which keeps the list's stack balanced. The board and its chevrons are separate
 * renderers that agree through ShownIconsOf and the shared chevron sizes.
 */
#include "game/look/course_renderers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/render_system.h"
#include "game/level/wind_icon.h"

namespace game {

namespace {

using engine::Color;
using engine::Vec2;

// Gives a repeatable fraction from 0 to 1: the same index and seed give the same value on each
// frame, so a streak keeps its length while it moves. Callers change the seed to get a different
// value for the same item.
float Hash(int i, float seed) {
    const float s = std::sin(static_cast<float>(i) * 91.3f + seed * 47.9f) * 24634.6345f;
    return s - std::floor(s);
}

// The sign's shown icons (one per unit of wind power) as the spread of their authored x: the
// icons are drawn centred on the board and the board fits them, whatever the power.
struct ShownIcons {
    int count = 0;
    float minX = 0, maxX = 0;
};

ShownIcons ShownIconsOf(const engine::GameObject& sign) {
    ShownIcons shown;
    for (const auto& child : sign.Children()) {
        if (!child->ActiveSelf() || !child->GetComponent<WindIcon>()) continue;
        const float x = child->GetTransform().LocalPosition().x;
        // The first icon sets both ends; starting from 0 would stretch icons at 0.5 and 0.9 to a
        // range of 0 to 0.9. With none shown both stay 0, so callers test count first.
        shown.minX = shown.count == 0 ? x : std::min(shown.minX, x);
        shown.maxX = shown.count == 0 ? x : std::max(shown.maxX, x);
        ++shown.count;
    }
    return shown;
}

constexpr float CHEVRON_HALF_WIDTH = 0.08f, CHEVRON_HALF_HEIGHT = 0.13f, CHEVRON_STROKE = 0.075f;
constexpr float SIGN_MARGIN = 0.22f;  // board beyond the outer chevrons, each side

}  // namespace

void WaterRenderer::Draw(engine::DrawList& list, const engine::RenderContext& context) {
    const auto outline = Outline();
    if (outline.size() < 3) return;
    const engine::Rect b = LocalBounds();
    const float time = static_cast<float>(context.time);
    const float top = b.y + b.height;
    list.PushTransform();
    list.ApplyTransform(engine::LocalToWorld(GetTransform()));
    uint64_t inputs = 0;
    // Folds the outline and both colours, which the gradient fill depends on, into one value for
    // body.Draw; a further input to that fill has to be folded in here too.
    for (const Vec2& p : outline) inputs = engine::CachedLayer::Digest(engine::CachedLayer::Digest(inputs, p.x), p.y);
    inputs = engine::CachedLayer::Digest(engine::CachedLayer::Digest(inputs, color), deepColor);
    body.Draw(list, inputs, [&](engine::DrawList& l) { l.FillPolygonGradient(outline, {top, color, b.y, deepColor}); });
    // Six segments per unit of width, so a pool 10 wide gets 60 segments and 61 points; the
    // minimum of 8 keeps the division by steps valid on a very narrow pool.
    const int steps = std::max(8, static_cast<int>(b.width * 6));
    std::vector<Vec2> line;
    line.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const float x = b.x + b.width * static_cast<float>(i) / static_cast<float>(steps);
        const float wave = lava ? 0.025f * std::sin(x * 1.3f + time * 0.9f)
                                : 0.035f * std::sin(x * 2.6f + time * 2.2f) + 0.02f * std::sin(x * 5.3f - time * 3.1f);
        line.push_back({x, top - 0.04f + wave});
    }
    list.StrokePolyline(line, lava ? 0.12f : 0.08f, surfaceColor);
    if (lava) {
        // Bubbles rise and pop along the pool.
        for (int i = 0; i < static_cast<int>(b.width * 0.8f) + 2; ++i) {
            // phase runs from 0 to 1 and wraps: the bubble climbs from 0.5 to 0.05 below the top
            // while growing from 0.06 to 0.14. Its alpha reaches 0 at the wrap, which hides the
            // jump back down.
            const float phase = std::fmod(time * (0.5f + Hash(i, 1) * 0.5f) + Hash(i, 2), 1.0f);
            const Vec2 p{b.x + b.width * (0.1f + 0.8f * Hash(i, 3)), top - 0.5f + phase * 0.45f};
            list.FillCircle(p, 0.06f + 0.08f * phase, surfaceColor.WithAlpha(0.8f * (1 - phase)));
        }
    } else {
        // Glints that slide along the surface.
        for (int i = 0; i < static_cast<int>(b.width * 0.6f) + 1; ++i) {
            const float u = std::fmod(Hash(i, 4) + time * 0.05f * (1 + Hash(i, 5)), 1.0f);
            const float x = b.x + b.width * (0.08f + 0.84f * u);
            const float y = top - 0.25f - 0.35f * Hash(i, 6);
            const Vec2 glint[2] = {{x - 0.25f, y}, {x + 0.25f, y}};
            list.StrokePolyline(glint, 0.05f, surfaceColor.WithAlpha(0.35f));
        }
    }
    list.PopTransform();
}

void WindZoneRenderer::Draw(engine::DrawList& list, const engine::RenderContext& context) {
    if (direction == 0 || power <= 0) return;
    const engine::Rect b = LocalBounds();
    const float time = static_cast<float>(context.time);
    list.PushTransform();
    list.ApplyTransform(engine::LocalToWorld(GetTransform()));
    // The count grows with area and power: a zone 14 by 4 at power 2 gets 56 / 14 * 2 + 4 = 12
    // streaks.
    const int count = static_cast<int>(b.width * b.height / 14.0f * static_cast<float>(power)) + 4;
    const float speed = 2.5f + 2.0f * static_cast<float>(power);
    for (int i = 0; i < count; ++i) {
        const float len = 0.9f + 1.2f * Hash(i, 1);
        const float travel = b.width + len;
        // The trip is the zone's width plus the streak's own length, so a streak starts wholly
        // outside the upwind edge and wraps once its tail has reached the far edge.
        const float s = std::fmod(Hash(i, 2) * travel + time * speed * (0.7f + 0.6f * Hash(i, 3)), travel);
        const float head = direction > 0 ? b.x + s : b.x + b.width - s;
        const float y = b.y + b.height * (0.05f + 0.9f * Hash(i, 4)) + 0.12f * std::sin(time * 2.0f + i);
        // Fade in and out at the zone's edges so streaks never pop.
        const float u = s / travel;
        const float edge = std::clamp(std::min(u, 1 - u) * 6.0f, 0.0f, 1.0f);
        const Vec2 tail{head - direction * len, y};
        const Vec2 streak[3] = {tail, {head - direction * len * 0.5f, y + 0.04f}, {head, y}};
        list.StrokePolyline(streak, 0.06f, color.WithAlpha(color.a * edge));
    }
    list.PopTransform();
}

void FlagRenderer::Draw(engine::DrawList& list, const engine::RenderContext& context) {
    if (points.size() < 3) return;
    const engine::Rect b = LocalBounds();
    const float time = static_cast<float>(context.time);
    std::vector<Vec2> wavy;
    // Subdivide so the cloth bends smoothly; the edge at the pole stays fixed.
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The modulo closes the outline from the last point to the first. Each edge adds its start
        // and five points between, leaving its end to the next edge, so 4 corners become 24
        // points.
        const Vec2 a = points[i], c = points[(i + 1) % points.size()];
        for (int k = 0; k < 6; ++k) {
            const Vec2 p = a + (c - a) * (static_cast<float>(k) / 6.0f);
            // 0 at the left edge and 1 at the right, so the sway and the inward pull grow towards
            // the free end; a flag of no width stays still rather than dividing by zero.
            const float along = b.width > 0 ? (p.x - b.x) / b.width : 0;
            const float dy = waveAmplitude * along * std::sin(time * waveSpeed - along * 4.0f);
            wavy.push_back({p.x - 0.04f * along * along, p.y + dy});
        }
    }
    list.PushTransform();
    list.ApplyTransform(engine::LocalToWorld(GetTransform()));
    if (flipX) list.Scale({-1, 1});
    list.FillPolygon(wavy, color);
    // A soft fold shadow across the middle of the cloth.
    std::vector<Vec2> fold;
    for (const Vec2& p : wavy)
        if ((p.x - b.x) > b.width * 0.45f) fold.push_back(p);
    if (fold.size() >= 3) list.FillPolygon(fold, Color::Hex(0x000000, 0.12f));
    list.PopTransform();
}

void WindSignRenderer::Draw(engine::DrawList& list, const engine::RenderContext& context) {
    engine::Rect b = LocalBounds();
    const ShownIcons shown = ShownIconsOf(*Object());
    if (shown.count > 0) {
        // Icons at -0.3, 0 and 0.3 need 0.6 + 2 * (0.08 + 0.075 + 0.22) = 1.35.
        const float fit = shown.maxX - shown.minX + 2 * (CHEVRON_HALF_WIDTH + CHEVRON_STROKE + SIGN_MARGIN);
        // std::clamp needs its lower limit no higher than its upper, so the authored board must be
        // at least 1.4 times as wide as it is tall.
        const float width = std::clamp(fit, b.height * 1.4f, b.width);
        b = {b.x + (b.width - width) * 0.5f, b.y, width, b.height};
    }
    const float r = std::min(cornerRadius, std::min(b.width, b.height) * 0.5f);
    list.PushTransform();
    list.ApplyTransform(engine::LocalToWorld(GetTransform()));
    list.FillRoundedRect({b.x + 0.04f, b.y - 0.06f, b.width, b.height}, r, Color::Hex(0x000000, 0.18f));
    list.FillRoundedRect(b, r, color);
    list.StrokeRoundedRect(b, r, 0.035f, Color::Hex(0x26303A, 0.85f));
    list.PopTransform();
}

void WindIconLook::Draw(engine::DrawList& list, const engine::RenderContext& context) {
    auto* icon = Object()->GetComponent<WindIcon>();
    const float time = static_cast<float>(context.time);
    list.PushTransform();
    list.ApplyTransform(engine::LocalToWorld(GetTransform()));
    if (const engine::GameObject* sign = Object()->Parent()) {
        const ShownIcons shown = ShownIconsOf(*sign);
        // Moves the icons' midpoint to x = 0: a spread of -0.3 to 0.1 shifts by 0.1. This has to
        // come before the mirroring, or a flipped icon would shift the wrong way.
        if (shown.count > 0) list.Translate({-(shown.minX + shown.maxX) * 0.5f, 0});
    }
    if (icon && icon->flipX) list.Scale({-1, 1});
    // A gentle nudge in the wind's direction keeps the sign alive.
    const float nudge = 0.025f * std::sin(time * 4.0f);
    const float w = CHEVRON_HALF_WIDTH, h = CHEVRON_HALF_HEIGHT;
    const Vec2 chevron[3] = {{-w + nudge, h}, {w + nudge, 0}, {-w + nudge, -h}};
    list.StrokePolyline(chevron, CHEVRON_STROKE, color);
    list.PopTransform();
}

}  // namespace game
