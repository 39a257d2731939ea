#pragma once
// Fitting a player-facing message into a box: broken into lines between words, and made smaller
// only when the lines still do not fit.
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {
class ITextMeasurer;
}

namespace game {

/// `text` broken between words into lines no wider than `width` at `size`, joined by '\n'.
/// A word wider than the width keeps a line of its own; line breaks already in the text stay.
std::string WrapText(const engine::ITextMeasurer& measurer, std::string_view text, float width, float size,
                     bool bold);

struct FittedText {
    std::string text;  // wrapped
    float size = 0;
};

/// The largest size from `size` down to `minSize` at which the wrapped text fits `box`; at
/// `minSize` when none does.
FittedText FitText(const engine::ITextMeasurer& measurer, std::string_view text, engine::Vec2 box, float size,
                   float minSize, bool bold);

}  // namespace game
