#pragma once
// The ball, its trail and the tee: a white ball with a thin dark outline and soft shading (it
// must read on snow), the trail's particles as fading puffs, and a small peg at the tee.
#include "engine/render/sprite_shape_renderer.h"

namespace game {

class TrailParticles;

/// A sprite shape, so a ball's "SpriteShape" record (style "ball") becomes this look.
class BallLook : public engine::SpriteShapeRenderer {
public:
    static constexpr int SORTING_ORDER = 20;
    engine::Color outline = engine::Color::Hex(0x26303A);

    BallLook() {
        sortingOrder = SORTING_ORDER;
        shape = engine::ShapeKind::Circle;
        radius = 0.2f;  // used when the ball has no circle collider to take its size from
    }
    void Draw(engine::DrawList& list, const engine::RenderContext& context) override;
    /// The collider's radius in world units, or `radius`.
    float WorldRadius() const;
};

class TrailLook : public engine::Renderer {
public:
    static constexpr int SORTING_ORDER = 19;
    TrailLook() { sortingOrder = SORTING_ORDER; }
    void Draw(engine::DrawList& list, const engine::RenderContext& context) override;
};

class TeeLook : public engine::Renderer {
public:
    static constexpr int SORTING_ORDER = 6;
    /// How far below the marker (the ball's centre) the ground is.
    float ballRadius = 0.2f;
    TeeLook() { sortingOrder = SORTING_ORDER; }
    void Draw(engine::DrawList& list, const engine::RenderContext& context) override;
};

}  // namespace game
