#pragma once
// How a text item looks and where it sits relative to its anchor point.
#include <string>

#include "engine/core/math.h"

namespace engine {

/// Which point of the text's box lies on the position given to DrawText.
enum class TextAnchor { TopLeft, TopCenter, TopRight, MiddleLeft, MiddleCenter, MiddleRight, BottomLeft, BottomCenter, BottomRight };

struct TextStyle {
    float sizePx = 40;                 ///< font size in local units (pixels with the identity transform)
    Color color = {1, 1, 1, 1};
    bool bold = true;                  ///< DejaVu Sans Bold, the interface's face
    TextAnchor anchor = TextAnchor::MiddleCenter;
    Color outlineColor = {0, 0, 0, 1};
    float outlineWidth = 0;            ///< local units; 0 draws no outline
};

/// A text recorded in a DrawList, already in screen space; the backend rasterises it.
struct TextItem {
    std::string text;                  ///< UTF-8; '\n' starts a new line
    Vec2 position;                     ///< screen pixels of the anchor point
    float angleDegrees = 0;            ///< clockwise on screen, about the anchor point
    TextStyle style;                   ///< sizePx and outlineWidth in screen pixels, alpha includes opacity
};

/// Horizontal factor (0 left, 0.5 centre, 1 right) and vertical factor (0 top .. 1 bottom) of an
/// anchor, for placing a box of known size.
constexpr Vec2 AnchorFactors(TextAnchor anchor) {
    const int i = static_cast<int>(anchor);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine
