#pragma once
// One icon of the wind sign: a unit of wind power, pointing right unless mirrored.
#include "engine/core/component.h"

namespace game {

class WindIcon : public engine::Component {
public:
    /// Mirrored horizontally: the wind blows to the left.
    bool flipX = false;
};

}  // namespace game
