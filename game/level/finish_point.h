#pragma once
// Marks the hole and flag of a level.
#include "engine/core/component.h"

namespace game {

class FinishPoint : public engine::Component {};

}  // namespace game
