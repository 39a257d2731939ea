#pragma once
// The coin burst over the hole. For now it reports the burst; the coins come with effects.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class FXCoinSet : public engine::Component {
public:
    void StartEffect(engine::Vec3 pos, int coinNum);
};

}  // namespace game
