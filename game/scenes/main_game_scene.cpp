// Trace events written while a level is played (all enumeration values by member name):
//   state        {value}                     game state: written when a level opens, then on each change
//   balls        {value}                     balls left: written when a level opens, then on each change
//   ball         {value}                     ball state: at creation and on each change
//   environment  {value}                     the course look chosen when a level opens
//   level        {number, wind}              the loader built level `number` (data number)
//   hud          {show}                      the top bar slides in (true) or out (false)
//   hud_fail     {slot}                      ball slot `slot` (0-2) is marked lost
//   hearts       {available}                 the last `available` ball slots are marked available
//   coins        {value}                     the HUD's coin total
//   fade         {direction}                 "in": the screen is being covered; "out": uncovered
//   banner       {type, text}                the message banner shows `text`
//   popup        {name, open, ...}           UIPopupWin (stars, level, coins), UIPopupLose (level,
//                                            coins), UIPopupPause, UIPopupRetrieveLife
//   camera       {action}                    "init", "reset" or "shake"
//   golfer       {state}                     the golfer's pose
//   tutorial     {name, shown}               "first_play" or "wind" shown or hidden
//   particle     {type, x, y}                a one-shot effect is requested
//   coin_burst   {count, x, y}               the coin burst over the hole
//   sound        {channel, clip, volume}     channel "bgm", "sfx", "extra" or "ui"; volume 0 = channel's own
//   analytics    {name, key, value}          one analytics event
//   loading      {type}                      the loading screen starts (LevelSelect, MainGame, Home)
//   level_select {content}                   the selection scene was built
//   error        {message}                   the level could not be set up; no turn opens
#include "game/scenes/main_game_scene.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/resources/object_pool.h"
#include "game/aim/player_character.h"
#include "game/aim/trajectory_controller.h"
#include "game/aim/ui_pause_trajectory.h"
#include "game/ball/ball.h"
#include "game/ball/ball_item.h"
#include "game/camera/player_camera_controller.h"
#include "game/core/game_controller.h"
#include "game/core/game_spawn_controller.h"
#include "game/ingame_ui/fx_coin_set.h"
#include "game/ingame_ui/particle_manager.h"
#include "game/ingame_ui/tutorial_manager.h"
#include "game/ingame_ui/ui_in_game_manager.h"
#include "game/ingame_ui/ui_message_popup.h"
#include "game/ingame_ui/ui_popup_lose.h"
#include "game/ingame_ui/ui_popup_pause.h"
#include "game/ingame_ui/ui_popup_retrieve_life.h"
#include "game/ingame_ui/ui_popup_win.h"
#include "game/level/level_tile_loader.h"
#include "game/level_select/ui_loading_screen.h"
#include "game/scenes/main_game_aim.h"
#include "game/scenes/main_game_course.h"
#include "game/scenes/main_game_effects.h"
#include "game/scenes/main_game_look.h"
#include "game/scenes/main_game_hud.h"
#include "game/scenes/persistent_managers.h"

namespace game {

namespace {

// The object pool's "Ball" item: the ball and its aiming controller.
void BuildBallItem(engine::GameObject& ball) {
    auto* aim = ball.AddComponent<TrajectoryController>();
    AuthorBallAim(*aim);
    BuildBall(ball)->trajectoryController = aim;
}

template <typename T>
T* AddHidden(engine::Scene& scene, const char* name, engine::GameObject* parent) {
    engine::GameObject* object = scene.CreateObject(name, parent);
    object->SetActive(false);
    return object->AddComponent<T>();
}

}  // namespace

void BuildMainGameObjects(engine::Scene& scene) {
    scene.CreateObject("ObjectPool")->AddComponent<engine::ObjectPool>()->RegisterItem("Ball", BuildBallItem);
    auto* loader = BuildCourseObjects(scene);
    loader->levelNumber = 0;  // the level a play scene opened on its own plays

    const AimObjects aim = BuildAimObjects(scene);
    auto* coinBurst = BuildMainGameEffects(scene);
    BuildRewardedVideoButtons(BuildMainGameHud(scene));
    BuildCancelZones(scene);

    scene.CreateObject("GameSpawnController")->AddComponent<GameSpawnController>();
    auto* controller = scene.CreateObject("GameController")->AddComponent<GameController>();
    controller->trajectoryDots = aim.dots;
    controller->playerCharacter = aim.golfer;
    controller->fXCoinSet = coinBurst;
    controller->environmentType = E::EnvironmentType::HillDay;
    BuildMainGameLook(scene, *controller);
}

void BuildMainGameScene(engine::Scene& scene) {
    BuildPersistentManagers(scene);
    BuildMainGameObjects(scene);
}

}  // namespace game
