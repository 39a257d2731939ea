#pragma once
// Easing curves for tweens: map linear progress 0..1 to eased progress (0 -> 0, 1 -> 1).
#include <string_view>

namespace engine {

enum class Ease {
    Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc, InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce
};

float EaseValue(Ease ease, float t);

}  // namespace engine
