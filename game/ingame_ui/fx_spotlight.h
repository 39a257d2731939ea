#pragma once
// The wind tutorial's dark backdrop with a round opening: it darkens the whole view except a
// circle around its mask object, whose radius follows the mask's scale (baseRadius per unit
// of scale), so shrinking the mask closes the light in on the hole.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"

namespace engine {
class GameObject;
}

namespace game {

class FXSpotlight : public engine::Renderer {
public:
    static constexpr int SORTING_ORDER = 1000;  // over everything of the course

    FXSpotlight() { sortingOrder = SORTING_ORDER; }

    engine::Ref<engine::GameObject> mask;
    float baseRadius = 0.22f;
    engine::Color color{0.02f, 0.04f, 0.1f, 0.78f};

    /// Radius of the opening in world units; 0 when the mask is hidden (all dark).
    float OpeningRadius() const;

    void Draw(engine::DrawList& list, const engine::RenderContext& context) override;
};

}  // namespace game
