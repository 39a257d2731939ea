/*
 * Moves a shared origin to just above the hole and relaunches up to coinNum child coins from it.
 * Each coin gets its power and first flag before it is activated, because activation is what
 * pushes it.
 */
#include "game/ingame_ui/fx_coin_set.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/ingame_ui/fx_coin.h"

namespace game {

void FXCoinSet::StartEffect(engine::Vec3 pos, int coinNum) {
    engine::Engine& e = GetEngine();
    engine::Transform& origin = trans.Get() ? trans.Get()->GetTransform() : GetTransform();
    origin.SetPosition({pos.x, pos.y + 1, -1});
    // Capped by the authored children: with 3 of them, a request for 5 gives n = 3.
    const int n = std::min(coinNum, static_cast<int>(child.size()));
    e.GetTrace().Write("coin_burst", {{"count", std::max(n, 0)}, {"x", pos.x}, {"y", pos.y}, {"perfect", n == 3}});
    if (engine::GameObject* perfect = perfectEffect.Get()) perfect->SetActive(n == 3);
    if (n < 1) return;
    engine::Random& random = e.Rand();
    for (int k = 0; k < n; ++k) {
        engine::GameObject* coinObject = child[k].Get();
        if (!coinObject) continue;
        coinObject->GetTransform().SetPosition(origin.Position());
        if (auto* coin = coinObject->GetComponent<FXCoin>()) {
            // The inner max keeps the range from inverting: a minPower of 8 with a maxPower of 5
            // gives Range(8, 8).
            const float strength = random.Range(minPower, std::max(minPower, maxPower));
            // Odd coins go left, the others right; the first goes straight up.
            coin->power = (k % 2 == 1) ? -strength : strength;
            coin->SetFirst(k == 0);
        }
        coinObject->SetActive(false);  // a second burst restarts a coin still in the air
        coinObject->SetActive(true);
    }
}

}  // namespace game
