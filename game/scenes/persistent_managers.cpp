/*
 * Creates the run-wide managers of a scene, each as a component on a root object of its own, and
 * fills in the sound manager's clips on the way. The order counts for ads, where the service is
 * dealt with before the manager that uses it.
 */
#include "game/scenes/persistent_managers.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_data_manager.h"
#include "game/level/levels_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/notification_manager.h"
#include "game/services/tracking_manager.h"
#include "game/scenes/ads_setup.h"
#include "game/scenes/sound_setup.h"

namespace game {

namespace {

template <typename T>
T* AddManager(engine::Scene& scene, const char* name) {
    // A root of its own: surviving moves the whole root into the persistent scene.
    return scene.CreateObject(name)->AddComponent<T>();
}

}  // namespace

void BuildPersistentManagers(engine::Scene& scene) {
    AddManager<GameDataManager>(scene, "GameDataManager");
    AddManager<LevelsManager>(scene, "LevelsManager");
    AuthorSoundManager(*AddManager<SoundManager>(scene, "SoundManager"), scene.GetEngine());
    // Comes before the AdsManager is added, because that manager's Awake falls back to a
    // LocalRewardedAds of its own when the engine has no IRewardedAds service.
    InstallRewardedAds(scene.GetEngine());
    AddManager<AdsManager>(scene, "AdsManager");
    AddManager<TrackingManager>(scene, "TrackingManager");
    AddManager<NotificationManager>(scene, "NotificationManager");
}

}  // namespace game
