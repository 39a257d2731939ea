#pragma once
// The moving parts of a course's look, each a sprite shape that draws itself over time:
// water (translucent, with a bright surface line that ripples), wind zones (drifting streaks
// in the wind's direction) and the hole's flag (waving).
#include "engine/render/sprite_shape_renderer.h"
#include "game/core/e.h"
#include "game/look/environment_palette.h"
#include "engine/render/still_picture.h"

namespace game {

class WaterRenderer : public engine::SpriteShapeRenderer {
public:
    engine::Color surfaceColor{1, 1, 1, 0.9f};
    engine::Color deepColor{0, 0, 0, 0.8f};
    bool lava = false;  ///< glowing, with slow bubbles instead of ripples

    void Draw(engine::DrawList& list, const engine::RenderContext& context) override;

private:
    engine::StillPicture body;  // the pool itself keeps still; its surface and glints move
};

class WindZoneRenderer : public engine::SpriteShapeRenderer {
public:
    /// +1 blows to the right, -1 to the left, 0 still (no streaks).
    float direction = 1;
    /// 1 weak .. 3 strong: streak count and speed grow with it.
    int power = 1;

    void Draw(engine::DrawList& list, const engine::RenderContext& context) override;
};

class FlagRenderer : public engine::SpriteShapeRenderer {
public:
    float waveSpeed = 5.0f;  ///< radians per second
    float waveAmplitude = 0.09f;

    void Draw(engine::DrawList& list, const engine::RenderContext& context) override;
};

/// The board of the wind sign over the hole: a rounded plate with a soft shadow and a dark rim.
class WindSignRenderer : public engine::SpriteShapeRenderer {
public:
    void Draw(engine::DrawList& list, const engine::RenderContext& context) override;
};

/// One wind icon on the sign: a bold chevron pointing the way the wind blows; it reads the
/// icon's mirroring every frame, so the loader's flip shows at once.
class WindIconLook : public engine::Renderer {
public:
    static constexpr int SORTING_ORDER = 31;
    engine::Color color = engine::Color::Hex(0x3A8DF0);
    WindIconLook() { sortingOrder = SORTING_ORDER; }
    void Draw(engine::DrawList& list, const engine::RenderContext& context) override;
};

}  // namespace game
