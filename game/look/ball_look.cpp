/*
 * Draws the ball, its trail and the tee as layered flat shapes at world positions, with no
 * transform pushed on the list. Later fills cover earlier ones, so their order is part of the
 * look. WorldRadius sets the ball's size and its shading scales from that, while the trail reads
 * its particles afresh on each draw.
 */
#include "game/look/ball_look.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "game/ball/trail_particles.h"

namespace game {

namespace {
using engine::Color;
using engine::Vec2;
}  // namespace

float BallLook::WorldRadius() const {
    const engine::Vec3 s = GetTransform().LossyScale();
    // The larger axis wins, so uneven or mirrored scaling still gives a circle: radius 0.2 at
    // scale (2, -3) gives 0.6.
    const float scale = std::max(std::fabs(s.x), std::fabs(s.y));
    if (auto* c = Object()->GetComponent<engine::CircleCollider2D>()) return c->Radius() * scale;
    return radius * scale;
}

void BallLook::Draw(engine::DrawList& list, const engine::RenderContext&) {
    const Vec2 c = GetTransform().Position().XY();
    const float r = WorldRadius();
    // Negated so that a NaN radius is turned away as well as zero.
    if (!(r > 0)) return;
    list.FillEllipse(c + Vec2{0.03f, -r * 0.95f}, {r * 0.9f, r * 0.22f}, Color::Hex(0x000000, 0.18f));
    list.FillCircle(c, r, outline);
    // The rim is 12% of the radius but at least 0.025 wide: r = 0.2 gives max(0.025, 0.024), so
    // inner is 0.175.
    const float inner = r - std::max(0.025f, r * 0.12f);
    list.FillCircle(c, inner, color);
    // Soft shading: a cooler lower half and a small highlight, so the ball looks round.
    list.FillEllipse(c + Vec2{0, -inner * 0.45f}, {inner * 0.8f, inner * 0.45f}, Color::Hex(0xC9D6E0, 0.55f));
    list.FillCircle(c + Vec2{-inner * 0.35f, inner * 0.38f}, inner * 0.28f, Color::Hex(0xFFFFFF, 0.95f));
}

void TrailLook::Draw(engine::DrawList& list, const engine::RenderContext&) {
    auto* trail = Object()->GetComponent<TrailParticles>();
    if (!trail) return;
    const float life = std::max(0.01f, trail->lifetime);
    for (const auto& p : trail->Particles()) {
        const float u = std::clamp(p.age / life, 0.0f, 1.0f);
        // startSize is treated as a diameter and halved; a puff shrinks to 40% as it fades, so 0.2
        // goes from a radius of 0.1 to 0.04.
        const float size = trail->startSize * (1.0f - 0.6f * u) * 0.5f;
        list.FillCircle(p.position.XY(), size, trail->startColor.WithAlpha(trail->startColor.a * (1.0f - u)));
    }
}

void TeeLook::Draw(engine::DrawList& list, const engine::RenderContext&) {
    const Vec2 base = GetTransform().Position().XY() - Vec2{0, ballRadius + 0.02f};
    const Vec2 peg[4] = {base + Vec2{-0.05f, 0.02f}, base + Vec2{0.05f, 0.02f}, base + Vec2{0.02f, -0.22f}, base + Vec2{-0.02f, -0.22f}};
    list.FillConvexPolygon(peg, Color::Hex(0xFFC83D));
    list.FillEllipse(base + Vec2{0, 0.02f}, {0.11f, 0.035f}, Color::Hex(0xE0A520));
}

}  // namespace game
