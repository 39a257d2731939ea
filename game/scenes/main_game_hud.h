#pragma once
// The play scene's interface, authored in code: the HUD canvas (top bar, ball row, coin
// counter, fade, banner), the five popups and the loading screen. Object names are the
// ones scripts click (README: click targets).
#include <utility>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace game {

class UIInGameManager;

struct MainGameHud {
    UIInGameManager* hud = nullptr;
    /// The extra-ball offer's watch-video button (reward SaveMe).
    engine::GameObject* saveMeButton = nullptr;
};

MainGameHud BuildMainGameHud(engine::Scene& scene);

namespace hud_detail {
/// A coin counter inside `plate`: a number that grows to the left from `position` (its
/// right edge) and a coin icon kept 30 units left of it by the counter's owner.
std::pair<engine::Text*, engine::RectTransform*> CoinCounter(engine::GameObject& plate, engine::AnchorPreset anchor,
                                                             engine::Vec2 position);
/// Builds the five popups under `root` and hands them to `hud`; returns the SaveMe button.
engine::GameObject* BuildPopups(engine::GameObject& root, UIInGameManager& hud);
}  // namespace hud_detail

}  // namespace game
