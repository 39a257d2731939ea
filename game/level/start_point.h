#pragma once
// Marks the tee of a level; the ball and the golfer are placed from its position.
#include "engine/core/component.h"

namespace game {

class StartPoint : public engine::Component {};

}  // namespace game
