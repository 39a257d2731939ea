#pragma once
// Text standing in the world (a sign, a label over the course): DejaVu Sans through the
// platform's text backend, sized in world units, turning with its object.
#include <string>

#include "engine/render/renderer.h"

namespace engine {

class TextMesh : public Renderer {
public:
    std::string text;
    float characterSize = 0.5f;  ///< font size in world units
    TextStyle style;             ///< sizePx and outlineWidth are replaced by world-unit values
    float outlineWidth = 0;      ///< world units

    void Draw(DrawList& list, const RenderContext& context) override;
};

}  // namespace engine
