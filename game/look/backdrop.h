#pragma once
// The sky behind a course: a gradient anchored in the world (a high shot climbs into the deeper
// colour), a sun or a moon with stars, a far range of hills that moves slower than the course,
// drifting clouds, and the weather of the look (snowflakes, rising embers).
#include <vector>

#include "engine/render/cached_layer.h"
#include "engine/render/renderer.h"
#include "game/look/environment_palette.h"
#include "engine/render/still_picture.h"

namespace game {

class Backdrop : public engine::Renderer {
public:
    /// Drawn under everything else in the world.
    static constexpr int SORTING_ORDER = -1000;
    /// World heights where the sky has its top colour and its horizon colour.
    static constexpr float SKY_TOP_Y = 10.0f;
    static constexpr float HORIZON_Y = -3.0f;

    Backdrop() { sortingOrder = SORTING_ORDER; }

    void SetPalette(const EnvironmentPalette& p) {
        palette = p;
        ++paletteRevision;
    }
    const EnvironmentPalette& Palette() const { return palette; }

    void Draw(engine::DrawList& list, const engine::RenderContext& context) override;

    /// The sky's colour at a world height.
    engine::Color SkyAt(float y) const;

private:
    void DrawSky(engine::DrawList& list, const engine::Rect& view);
    void DrawLights(engine::DrawList& list, const engine::Rect& view, float time);
    void DrawRange(engine::DrawList& list, const engine::Rect& view, float parallax, float baseY, float height,
                   float seed, engine::Color color);
    void DrawClouds(engine::DrawList& list, const engine::Rect& view, float time);
    void DrawWeather(engine::DrawList& list, const engine::Rect& view, float time);

    EnvironmentPalette palette = PaletteFor(E::EnvironmentType::HillDay);
    uint64_t paletteRevision = 0;
    std::vector<engine::Vec2> scratch;
    // The sky and the far range stay still while the camera rests; clouds and weather move.
    engine::StillPicture stillSky, stillRange;
    std::vector<engine::CachedLayer> cloudLayers;  // one per cloud
};

}  // namespace game
