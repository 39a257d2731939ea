/*
 * Runs one attempt at a level, from set-up to the win or lose popup, as a chain of short steps
 * that schedule one another through After, usually by the length of the animation just started.
 * InitGame builds the level and hooks up the ball events; BallDead and BallWin then drive the
 * turns, the extra-life offer and the two endings. A pause cuts across this: EnterState redirects
 * state changes and WhenNotPaused holds back steps until PauseGame(false) lets them go. Managers
 * are looked up where they are used and may be null; in the chain a missing HUD counts as a delay
 * of 0.
 */
#include "game/core/game_controller.h"

#include <algorithm>
#include <limits>
#include <string>

#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "game/aim/player_character.h"
#include "game/audio/sound_manager.h"
#include "game/ball/ball.h"
#include "game/camera/player_camera_controller.h"
#include "game/core/game_constants.h"
#include "game/core/game_data_manager.h"
#include "game/core/game_spawn_controller.h"
#include "game/ingame_ui/tutorial_manager.h"
#include "game/ingame_ui/ui_in_game_manager.h"
#include "game/ingame_ui/ui_popup_retrieve_life.h"
#include "game/level/level_tile_loader.h"
#include "game/level/levels_manager.h"
#include "game/level_select/ui_loading_screen.h"
#include "game/services/tracking_manager.h"

namespace game {

namespace {

// Saved values may hold any int; a sum past the range is held at its edge.
int32_t ClampToInt32(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void PlayJingle(E::ExtraSoundFX jingle) {
    if (auto* sound = SoundManager::Instance()) sound->PlayExtraSfxSound(jingle, 0);
}

}  // namespace

GameController* GameController::Instance() { return engine::SceneInstance<GameController>::Get(); }

// The lower bands are tested first, so chapter 5 passes 1 and 3 and stops at 6: Desert. Negative
// numbers leave before that, or they would count as HillDay; they and chapters from 13 on keep the
// authored type.
E::EnvironmentType GameController::EnvironmentTypeForChapter(int32_t chapterID, E::EnvironmentType authored) {
    if (chapterID < 0) return authored;
    if (chapterID <= 1) return E::EnvironmentType::HillDay;
    if (chapterID <= 3) return E::EnvironmentType::HillNight;
    if (chapterID <= 6) return E::EnvironmentType::Desert;
    if (chapterID <= 9) return E::EnvironmentType::Winter;
    if (chapterID <= 12) return E::EnvironmentType::Volcano;
    return authored;
}

void GameController::Awake() { engine::SceneInstance<GameController>::Register(this); }

void GameController::Start() { InitGame(); }

// Sets the state whether or not the game is paused; EnterState is the way in for steps that may
// run during a pause.
void GameController::SetState(E::GameStates s) {
    if (s == state) return;
    state = s;
    GetEngine().GetTrace().Write("state", {{"value", Name(state)}});
}

void GameController::SetCurrentBallCount(int32_t count) {
    currentBallCount = count;
    GetEngine().GetTrace().Write("balls", {{"value", currentBallCount}});
}

void GameController::SetCurrentBall(Ball* ball) { currentBall = ball; }

void GameController::After(float seconds, void (GameController::*step)()) {
    // Bound to this object: dropped, never run, once the play scene is gone.
    GetEngine().Tweens().DelayedCall(*Object(), seconds, [self = engine::Ref<GameController>(this), step] {
        if (GameController* c = self.Get()) (c->*step)();
    });
}

// The pause is looked at when the delay ends, not when it starts: one that is over by then holds
// nothing back.
void GameController::AfterUnpaused(float seconds, void (GameController::*step)()) {
    GetEngine().Tweens().DelayedCall(*Object(), seconds, [self = engine::Ref<GameController>(this), step] {
        if (GameController* c = self.Get()) c->WhenNotPaused(step);
    });
}

void GameController::InitGame() {
    // Without this guard a second call would add the event handlers again, and one lost ball would
    // cost two. A failed set-up is not retried either.
    if (initialised) return;
    initialised = true;
    GetEngine().GetTrace().Write("state", {{"value", Name(state)}});

    auto* loader = LevelTileLoader::Instance();
    if (auto* levels = LevelsManager::Instance()) {
        if (loader) loader->levelNumber = levels->currentLevelItemInfo.levelDataID;
        environmentType = EnvironmentTypeForChapter(levels->currentChapterItemInfo.chapterID, environmentType);
    }
    if (environmentOverride) environmentType = *environmentOverride;
    GetEngine().GetTrace().Write("environment", {{"value", Name(environmentType)}});

    auto* spawner = GameSpawnController::Instance();
    if (!spawner || !spawner->InitGame()) {
        const std::string level = "level " + std::to_string(loader ? loader->levelNumber : -1);
        std::string message = level + " could not be built";
        if (loader && !loader->LastError().empty()) {  // the reason, for the log and the screen
            std::string reason = loader->LastError();
            // Cuts a repeated prefix: "level 12: no start" becomes "no start", and the message
            // reads "level 12 could not be built: no start". The 2 covers the colon and the space.
            if (reason.rfind(level + ": ", 0) == 0) reason.erase(0, level.size() + 2);
            message += ": " + reason;
        }
        spdlog::error("{}", message);
        GetEngine().GetTrace().Write("error", {{"message", message}});
        setUpError = message;
        // The screen names the level as the map and the popups do, never by its file.
        if (auto* levels = LevelsManager::Instance())
            setUpErrorLevel =
                ShownLevelNumber(levels->currentChapterItemInfo.chapterID, levels->currentLevelItemInfo.levelID);
        else if (loader)
            setUpErrorLevel = int64_t{loader->levelNumber} + 1;
        return;  // no turn opens
    }
    if (auto* camera = PlayerCameraController::Instance()) camera->InitGame();
    SetCurrentBallCount(GameConstants::BALL_COUNT);
    if (auto* golfer = playerCharacter.Get()) golfer->InitGame();

    OnGameOver.Add([this] { GameOver(); });
    OnBallDead.Add([this] { BallDead(); });
    OnBallWin.Add([this](bool isPerfect) { BallWin(isPerfect); });

    auto* hud = UIInGameManager::Instance();
    const float d = hud ? hud->ShowUIInGame(true) : 0.0f;
    After(d + 0.75f, &GameController::IntroBanner);
}

void GameController::IntroBanner() {
    auto* hud = UIInGameManager::Instance();
    const float d = hud ? hud->OpenMessagePopup(E::PopupMessageType::Start) : 0.0f;
    PlayJingle(E::ExtraSoundFX::StartGame);
    After(d, &GameController::IntroEnd);
}

// The general hint wins over the wind hint when both are due, and without a data manager play
// opens with neither.
void GameController::IntroEnd() {
    auto* data = GameDataManager::Instance();
    auto* tutorials = TutorialManager::Instance();
    auto* loader = LevelTileLoader::Instance();
    if (data && data->IsFirstTimePlay()) {
        if (tutorials) tutorials->ActiveTutorial();
        OpenPlay();  // the player aims with the hint on screen
    } else if (data && tutorials && loader && data->IsFirstTimePlayWind() && loader->windLevel) {
        tutorials->ActiveTutorialWind();  // its dismissal opens play
    } else {
        OpenPlay();
    }
}

// A lost ball gets 0.35 seconds of shaking before the fade; a turn from the extra life starts it
// with no such wait.
void GameController::SetUpNewTurn(bool shakeCam) {
    float d = 0;
    if (shakeCam) {
        if (auto* camera = PlayerCameraController::Instance()) camera->ShakeCamera();
        d = 0.35f;
    }
    After(d, &GameController::TurnFadeIn);
}

void GameController::TurnFadeIn() {
    auto* hud = UIInGameManager::Instance();
    if (!hud) {
        TurnScreenCovered();
        return;
    }
    hud->FadeInScreen([self = engine::Ref<GameController>(this)] {
        if (GameController* c = self.Get()) c->TurnScreenCovered();
    });
}

// Ball and camera are reset before the fade-out begins, so their jump back stays hidden; play
// opens last, once the golfer has been told to idle.
void GameController::TurnScreenCovered() {
    if (Ball* ball = currentBall.Get()) ball->ResetBallVariables();
    if (auto* camera = PlayerCameraController::Instance()) camera->ResetCamera();
    if (auto* hud = UIInGameManager::Instance()) hud->FadeOutScreen(nullptr);
    if (auto* golfer = playerCharacter.Get()) golfer->ChangePlayerState(E::PlayerCharacterState::Idle, 0, 0);
    OpenPlay();
}

void GameController::BallDead() {
    // A loss reported once no ball is left (a stale call) must not take the count below 0 or
    // run the lose sequence twice.
    if (currentBallCount <= 0) {
        spdlog::warn("a ball was lost with none left; ignored");
        return;
    }
    SetCurrentBallCount(currentBallCount - 1);
    // GameOver is entered already here, before an extra life is offered; taking the offer leads
    // back to Playing through SetUpNewTurn.
    if (currentBallCount <= 0) EnterState(E::GameStates::GameOver);
    PlayJingle(E::ExtraSoundFX::Lose);
    auto* hud = UIInGameManager::Instance();
    // Passes the number of balls lost: 3 - 2 = 1 for the first, 3 for the last.
    const float d = hud ? hud->PlayFailAnimation(GameConstants::BALL_COUNT - currentBallCount) : 0.0f;
    After(d, &GameController::AfterFailAnimation);
}

void GameController::AfterFailAnimation() {
    if (currentBallCount > 0) {
        SetUpNewTurn(true);
    } else if (isExtraLifeRetrieved) {
        OnGameOver.Invoke();  // the extra ball was the last: no second offer
    } else {
        WhenNotPaused(&GameController::OfferExtraLife);
    }
}

// A plain void wrapper, since the coroutine returns a Routine and WhenNotPaused takes only void
// steps.
void GameController::OfferExtraLife() { StartCoroutine(WaitingForRetrieveLife()); }

// Waits frame by frame until the popup closes or is gone, then takes isExtraLifeRetrieved as the
// answer. AfterFailAnimation comes here only while that flag is false, so without a popup the game
// is over at once.
engine::Routine GameController::WaitingForRetrieveLife() {
    auto* hud = UIInGameManager::Instance();
    engine::Ref<UIPopupRetrieveLife> offer(hud ? hud->uIPopupRetrieveLife.Get() : nullptr);
    if (offer) offer->OpenPopup();
    while (offer && offer->isOpening) co_await engine::NextFrame{};
    if (isExtraLifeRetrieved) {
        // Brings the count from 0 back to 1; the flag is left set, which AfterFailAnimation relies
        // on at the next loss.
        SetCurrentBallCount(currentBallCount + 1);
        if (auto* h = UIInGameManager::Instance()) h->UpdateHeartsUI();
        SetUpNewTurn(false);
    } else {
        OnGameOver.Invoke();
    }
}

void GameController::GameOver() {
    if (auto* camera = PlayerCameraController::Instance()) camera->ShakeCamera();
    After(0.5f, &GameController::LoseBanner);
    auto* tracking = TrackingManager::Instance();
    auto* levels = LevelsManager::Instance();
    if (tracking && levels) {
        const int64_t shown =
            ShownLevelNumber(levels->currentChapterItemInfo.chapterID, levels->currentLevelItemInfo.levelID);
        tracking->SendEvent(GameConstants::FB_EVENT_LEVEL_FAIL, "Level", std::to_string(shown));
    }
}

void GameController::LoseBanner() {
    auto* hud = UIInGameManager::Instance();
    const float d = hud ? hud->OpenMessagePopup(E::PopupMessageType::Lose) : 0.0f;
    After(d, &GameController::LoseHudOut);
}

void GameController::LoseHudOut() {
    auto* hud = UIInGameManager::Instance();
    const float d = hud ? hud->ShowUIInGame(false) : 0.0f;
    // Only the popup step waits out a pause; the banner and the HUD's exit before it do not check
    // for one.
    AfterUnpaused(d, &GameController::LosePopup);
}

void GameController::LosePopup() {
    if (auto* data = GameDataManager::Instance()) data->CheckSavedAtLevelEnd();
    if (auto* hud = UIInGameManager::Instance()) hud->OpenPopupWinLose(false, 0);
}

// The win sequence is scheduled before the save, so it runs on whatever StoreWin manages to store.
// currentBallCount is not lowered for the holed ball: holing the first one leaves 3.
void GameController::BallWin(bool isPerfect) {
    EnterState(E::GameStates::GameOver);
    auto* hud = UIInGameManager::Instance();
    const float d = hud ? hud->OpenMessagePopup(E::PopupMessageType::Win) : 0.0f;
    if (auto* golfer = playerCharacter.Get()) golfer->ChangePlayerState(E::PlayerCharacterState::Win, 0, 0);
    PlayJingle(E::ExtraSoundFX::Win);
    After(d, &GameController::WinHudOut);
    StoreWin(isPerfect);
}

void GameController::WinHudOut() {
    auto* hud = UIInGameManager::Instance();
    const float d = hud ? hud->ShowUIInGame(false) : 0.0f;
    AfterUnpaused(d, &GameController::WinPopup);
}

void GameController::WinPopup() {
    if (auto* data = GameDataManager::Instance()) data->CheckSavedAtLevelEnd();
    if (auto* hud = UIInGameManager::Instance()) hud->OpenPopupWinLose(true, currentBallCount);
}

void GameController::StoreWin(bool isPerfect) {
    auto* data = GameDataManager::Instance();
    auto* levels = LevelsManager::Instance();
    if (!data || !levels) return;  // a play scene opened on its own stores nothing
    const int32_t chapter = levels->currentChapterItemInfo.chapterID;
    const int32_t level = levels->currentLevelItemInfo.levelID;
    const int32_t stars = currentBallCount;
    // Chapter 0, level 9 gives 10, which is chapter 1, level 0. Kept in 64 bits because the ids
    // may hold any int.
    const int64_t next = GlobalLevelNumber(chapter, level) + 1;  // the level after this one
    const int32_t pay = isPerfect ? GameConstants::COINS_PER_PERFECT_SHOOT : GameConstants::COINS_PER_SHOOT;

    // One win's stars, coins and unlock land together or not at all, each read inside the
    // transaction so another copy of the game saving meanwhile is never overwritten.
    const engine::SaveResult saved = data->WriteTogether([=](GameDataManager::Writes& w) {
        // The stars are the balls left, the holed one included; a stored count never goes down.
        if (w.GetLevelStars(chapter, level) < stars) w.SetLevelStars(chapter, level, stars);
        // The sum is taken in 64 bits: 2147483640 plus 30 is held at 2147483647 instead of
        // overflowing.
        w.SetCoinsCollected(ClampToInt32(int64_t{w.GetCoinsCollected()} + pay));
        // Replaying chapter 0, level 4 with a stored maximum of 7 gives next = 5 and writes no
        // unlock, so goNextLevel ends up false and no pass event is sent.
        if (w.GetMaxLevelUnlocked() < next) w.SetMaxLevelUnlocked(ClampToInt32(next));
    });
    // Only what the store kept is shown and reported; the player is told the rest was not.
    const bool unlock = saved && saved.Wrote(GameConstants::DATA_MAX_LEVEL_UNLOCKED);
    if (auto coins = saved.WrittenInt(GameConstants::DATA_COINS_COLLECTED))
        if (auto* hud = UIInGameManager::Instance()) hud->UpdateCoinNumber(*coins);

    levels->goNextLevel = unlock;
    if (!unlock) return;
    // As a number, next equals the shown number of the level just won, so pass and fail events
    // count levels alike.
    if (auto* tracking = TrackingManager::Instance())
        tracking->SendEvent(GameConstants::FB_EVENT_LEVEL_PASS, "Level", std::to_string(next));
}

void GameController::PauseGame(bool pause) {
    if (pause) {
        // A second pause must not overwrite resumeState with Pausing, or the resume would leave
        // the game paused.
        if (state == E::GameStates::Pausing) return;
        resumeState = state;
        SetState(E::GameStates::Pausing);
    } else if (state == E::GameStates::Pausing) {
        // The state comes back first: a held step may lead to WhenNotPaused or EnterState, and
        // would be put off again if the game still counted as paused.
        SetState(resumeState);
        // Moved into a local list, so a step held anew during the loop does not change the vector
        // being walked.
        const auto held = std::move(heldForResume);
        heldForResume.clear();
        for (auto step : held) (this->*step)();
    }
}

void GameController::OpenPlay() { EnterState(E::GameStates::Playing); }

// During a pause only the state to return to changes: a last ball lost while paused sets
// resumeState to GameOver, and the resume goes there instead of to Playing.
void GameController::EnterState(E::GameStates s) {
    if (state == E::GameStates::Pausing) {
        resumeState = s;
        return;
    }
    SetState(s);
}

void GameController::WhenNotPaused(void (GameController::*step)()) {
    // Nothing of the level's end opens under the "Paused" panel: it waits for the resume.
    if (state == E::GameStates::Pausing) {
        heldForResume.push_back(step);
        return;
    }
    (this->*step)();
}

// Nothing is reset here: a restart goes through the loading screen to the play scene, and without
// that screen the current scene stays.
void GameController::RestartGame() {
    auto* hud = UIInGameManager::Instance();
    if (UILoadingScreen* loading = hud ? hud->loadingScreen.Get() : nullptr) loading->StartLoad(LoadingType::MainGame);
    else spdlog::error("no loading screen in the play scene: cannot restart");
}

void GameController::GoLevelSelectScene() {
    auto* hud = UIInGameManager::Instance();
    if (UILoadingScreen* loading = hud ? hud->loadingScreen.Get() : nullptr) loading->StartLoad(LoadingType::Home);
    else spdlog::error("no loading screen in the play scene: cannot leave the level");
}

}  // namespace game
