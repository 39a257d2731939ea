#include "game/ingame_ui/fx_coin_set.h"

#include "engine/core/engine.h"

namespace game {

void FXCoinSet::StartEffect(engine::Vec3 pos, int coinNum) {
    GetEngine().GetTrace().Write("coin_burst", {{"count", coinNum}, {"x", pos.x}, {"y", pos.y}});
}

}  // namespace game
