#pragma once
// Lets layout code learn a text's size without knowing the backend that rasterises it.
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    /// Width of the widest line and height of all lines, in pixels, at font size sizePx, without
    /// any outline.
    virtual Vec2 MeasureText(std::string_view text, float sizePx, bool bold) const = 0;
};

}  // namespace engine
