#pragma once
// The rewarded-video service of the run, as the command line asks (--ads normal, never,
// always, skip): installed before the ads manager wakes, so the manager drives it.
namespace engine {
class Engine;
}

namespace game {

/// Installs our stand-in when no rewarded-video service exists yet; keeps one that does.
void InstallRewardedAds(engine::Engine& engine);

}  // namespace game
