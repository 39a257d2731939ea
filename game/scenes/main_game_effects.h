#pragma once
// The play scene's effects, tutorials and watch-video buttons, authored in code: the
// particle manager and its pooled effects, the coin burst with the perfect-shot effect, the
// tutorials' hand, hint, spotlight and wind panel, the decorations, and the rewarded-video
// buttons on the extra-ball offer and the win and lose popups. Object names are the ones
// scripts click (README: click targets).
namespace engine {
class Scene;
}

namespace game {

class FXCoinSet;
struct MainGameHud;

/// Needs the scene's "ObjectPool" object. Returns the coin burst for the turn controller.
FXCoinSet* BuildMainGameEffects(engine::Scene& scene);
/// Adds the watch-video buttons to the HUD's popups.
void BuildRewardedVideoButtons(const MainGameHud& hud);

}  // namespace game
