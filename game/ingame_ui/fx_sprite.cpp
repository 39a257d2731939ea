#include "game/ingame_ui/fx_sprite.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace game {

using engine::Color;
using engine::Vec2;

void FXSprite::Draw(engine::DrawList& list, const engine::RenderContext& context) {
    if (color.a <= 0.003f || !(size > 0)) return;
    const engine::Transform& t = GetTransform();
    const Vec2 c = t.Position().XY();
    const engine::Vec3 scale = t.LossyScale();
    const float r = size * 0.5f * std::fabs(scale.x);
    if (shape == FXSpriteShape::Glow) {
        DrawGlow(list, c, r);
        return;
    }
    list.PushOpacity(color.a);
    switch (shape) {
        case FXSpriteShape::Coin: {
            // Spins about its vertical axis: the face narrows and widens.
            const float turn = std::fabs(std::cos(static_cast<float>(context.time) * 7.0f + c.x));
            const float w = r * (0.25f + 0.75f * turn);
            list.FillEllipse(c, {w, r}, Color::Hex(0xB7791F));
            list.FillEllipse(c, {w * 0.86f, r * 0.86f}, Color::Hex(0xFFC83D));
            list.FillEllipse(c + Vec2{-w * 0.12f, r * 0.12f}, {w * 0.5f, r * 0.5f}, Color::Hex(0xFFE08A));
            list.FillEllipse(c + Vec2{-w * 0.3f, r * 0.35f}, {w * 0.16f, r * 0.12f}, Color{1, 1, 1, 0.85f});
            break;
        }
        case FXSpriteShape::Glow:  // DrawGlow's
            break;
        case FXSpriteShape::Sparkle: {
            const float a = static_cast<float>(context.time) * 90.0f * engine::DEG2RAD;
            Vec2 pts[8];
            for (int i = 0; i < 8; ++i) {
                const float len = (i % 2 == 0) ? r : r * 0.22f;
                const float ang = a + i * engine::PI / 4;
                pts[i] = c + Vec2{std::cos(ang), std::sin(ang)} * len;
            }
            list.FillPolygon(pts, color.WithAlpha(1));
            list.FillCircle(c, r * 0.2f, Color{1, 1, 1, 1});
            break;
        }
        case FXSpriteShape::Ring:
            list.StrokeCircle(c, r, r * 0.12f, color.WithAlpha(1));
            break;
    }
    list.PopOpacity();
}

void FXSprite::DrawGlow(engine::DrawList& list, Vec2 c, float r) {
    // Its alpha in steps of 1/128: a step moves the bright middle by about one 8-bit level, so
    // a slow breath changes the picture a few times a second instead of every frame. Between
    // the steps it is a kept picture on a whole pixel, copied and not drawn again.
    const float alpha = std::round(color.a * GLOW_ALPHA_STEPS) / GLOW_ALPHA_STEPS;
    if (alpha <= 0) return;
    uint64_t inputs = engine::CachedLayer::Digest(engine::CachedLayer::Digest(0, r), color.WithAlpha(1));
    list.PushOpacity(alpha);
    glow.DrawAtWholePixel(list, c, inputs, [&](engine::DrawList& l) {
        // Rings that add up towards the middle: a soft light, brightest at its centre.
        for (int i = 10; i >= 1; --i) l.FillCircle({0, 0}, r * static_cast<float>(i) / 10.0f, color.WithAlpha(0.09f));
    });
    list.PopOpacity();
}

}  // namespace game
