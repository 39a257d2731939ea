/*
 * Registers a local rewarded-video service in the engine unless one is there already, taking its
 * mode from the SceneSetup service, which therefore has to be registered first for its choice to
 * count.
 */
#include "game/scenes/ads_setup.h"

#include <memory>

#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/services/ads_local.h"
#include "game/scenes/scene_setup.h"

namespace game {

void InstallRewardedAds(engine::Engine& engine) {
    if (engine.GetService<engine::IRewardedAds>()) return;
    // Stays in force when there is no SceneSetup or its text does not parse.
    engine::AdsMode mode = engine::AdsMode::Normal;
    if (const SceneSetup* setup = engine.GetService<SceneSetup>()) {
        if (auto parsed = engine::ParseAdsMode(setup->adsMode)) mode = *parsed;
        else spdlog::warn("ads: unknown mode '{}', using normal", setup->adsMode.substr(0, 32));
    }
    engine.SetService<engine::IRewardedAds>(std::make_shared<engine::LocalRewardedAds>(mode));
}

}  // namespace game
