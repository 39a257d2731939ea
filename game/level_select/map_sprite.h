#pragma once
// The chapter map's pictures: each is drawn in code into its object's local space (world
// units, y up), tinted by the renderer's colour, so a page can swap its background, path or
// node picture the way a sprite renderer swaps sprites.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/cached_layer.h"
#include "engine/render/rect.h"
#include "engine/render/renderer.h"

namespace game {

struct MapPicture {
    std::string name;
    /// What the drawing covers in local units (x, y the bottom-left corner); the renderer skips
    /// pictures wholly outside the view (the pages waiting in the side slots).
    engine::Rect bounds;
    /// Draws in local units around the object's origin; `time` is game seconds (for motion).
    std::function<void(engine::DrawList&, engine::Color tint, double time)> draw;
    /// Optional parts that never move, drawn under and over `draw` the same way (tint only).
    /// They are kept as cached layers: recorded and rasterised again only when the tint, the
    /// picture's size or turn, or the screen changes.
    std::function<void(engine::DrawList&, engine::Color tint)> under{}, over{};
    /// Still shapes that drift across the picture (clouds), drawn after `draw` and before
    /// `over`. Each is kept as a layer drawn around its own origin and moved only by whole
    /// screen pixels: a slow drift then costs nothing on the frames between its steps.
    struct Drifter {
        std::function<engine::Vec2(double time)> at;  ///< the origin in local units
        std::function<void(engine::DrawList&, engine::Color tint)> draw;
        engine::Rect bounds;  ///< what `draw` covers around the origin; out of view, it is skipped
    };
    std::vector<Drifter> drifters{};
};
using MapSprite = std::shared_ptr<const MapPicture>;

/// The object's local space -> world, as the list's transform expects (z ignored).
engine::Affine2D MapLocalToWorld(const engine::Transform& transform);
/// Whether a local rectangle seen through `toWorld` overlaps the camera's view.
bool MapInView(const engine::Affine2D& toWorld, const engine::Rect& local, const engine::OrthoCamera& camera);

class MapSpriteRenderer : public engine::Renderer {
public:
    MapSprite sprite;
    engine::Color color{1, 1, 1, 1};
    void Draw(engine::DrawList& list, const engine::RenderContext& context) override;

private:
    engine::CachedLayer underLayer, overLayer;
    std::vector<engine::CachedLayer> drifterLayers;
    const MapPicture* drawnSprite = nullptr;  // the picture drawn last
};

/// A text standing on the map (a node's number), sized in world units.
class MapLabelRenderer : public engine::Renderer {
public:
    std::string text;
    float characterSize = 0.8f;
    engine::Color color{1, 1, 1, 1};
    engine::Color outlineColor = engine::Color::Hex(0x1B2838);
    float outlineWidth = 0.09f;
    void Draw(engine::DrawList& list, const engine::RenderContext& context) override;
};

}  // namespace game
