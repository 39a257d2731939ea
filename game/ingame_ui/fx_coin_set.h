#pragma once
// The burst of coins that jumps out of the hole when the ball drops in: one coin, or three
// with the perfect-shot effect for a perfect shot.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class FXCoinSet : public engine::Component {
public:
    // Authored.
    float minPower = 0;
    float maxPower = 0;
    std::vector<engine::Ref<engine::GameObject>> child;  ///< each carries an FXCoin; inactive until used
    engine::Ref<engine::GameObject> trans;                ///< the burst origin (this object when unset)
    engine::Ref<engine::GameObject> perfectEffect;

    /// The caller activates this object first. `pos` is the hole touched.
    void StartEffect(engine::Vec3 pos, int coinNum);
};

}  // namespace game
