#pragma once
// A small world-space picture drawn in code for the effects: a coin, a soft glow, a
// four-pointed sparkle or a ring, centred on its object and sized in world units. Its alpha
// is what the coins fade and the pulsing decorations animate.
#include "engine/core/math.h"
#include "engine/render/cached_layer.h"
#include "engine/render/renderer.h"

namespace game {

enum class FXSpriteShape { Coin, Glow, Sparkle, Ring };

class FXSprite : public engine::Renderer {
public:
    static constexpr int SORTING_ORDER = 25;  // over the course and the ball (20)
    FXSprite() { sortingOrder = SORTING_ORDER; }

    FXSpriteShape shape = FXSpriteShape::Coin;
    engine::Color color{1, 1, 1, 1};
    float size = 0.6f;  ///< world units across

    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = engine::IsFinite(a) ? engine::Clamp01(a) : 1.0f; }

    void Draw(engine::DrawList& list, const engine::RenderContext& context) override;

    /// A glow's alpha is drawn in steps of 1 / GLOW_ALPHA_STEPS.
    static constexpr float GLOW_ALPHA_STEPS = 128;

private:
    void DrawGlow(engine::DrawList& list, engine::Vec2 centre, float radius);
    engine::CachedLayer glow;
};

}  // namespace game
