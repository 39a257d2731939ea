#pragma once
// The look of one preview dot: a round dot with a thin dark rim so it reads on sky and on
// snow. Its radius scales with the object's world scale (the dots root carries the size).
#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace game {

class DotSprite : public engine::Renderer {
public:
    void Draw(engine::DrawList& list, const engine::RenderContext& context) override;

    engine::Color color{1, 1, 1, 1};
    float radius = 0.5f;  // world units at scale 1
};

}  // namespace game
