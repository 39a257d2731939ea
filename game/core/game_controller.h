#pragma once
// The referee of one level: opens it, owns the game state that gates aiming, counts the
// balls, and answers the two ends of a shot (holed, lost) with stars, coins, the unlock,
// the extra-ball offer and the end-of-level sequence. Every timed step is a delayed call
// bound to this object, so none of them outlives the play scene.
#include <optional>
#include <string>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/e.h"

namespace engine {
class GameObject;
}

namespace game {

class Ball;
class PlayerCharacter;
class FXCoinSet;

class GameController : public engine::Component {
public:
    static GameController* Instance();

    /// The look of a chapter: 0-1 HillDay, 2-3 HillNight, 4-6 Desert, 7-9 Winter,
    /// 10-12 Volcano; any other chapter keeps `authored`.
    static E::EnvironmentType EnvironmentTypeForChapter(int32_t chapterID, E::EnvironmentType authored);

    void Awake() override;
    void Start() override;

    /// Builds the level, places the ball and runs the introduction.
    void InitGame();
    /// Resets ball, camera and golfer behind a fade for the next shot.
    void SetUpNewTurn(bool shakeCam);
    void BallDead();
    engine::Routine WaitingForRetrieveLife();
    void GameOver();
    void BallWin(bool isPerfect);
    /// Pausing remembers the state it interrupts; resuming returns to it and opens what fell
    /// due meanwhile (the extra-ball offer, the win or lose popup).
    void PauseGame(bool pause);
    /// Sets Playing; while paused, makes Playing the state the resume returns to.
    void OpenPlay();
    void RestartGame();
    void GoLevelSelectScene();

    E::GameStates State() const { return state; }
    void SetState(E::GameStates s);
    int32_t CurrentBallCount() const { return currentBallCount; }
    void SetCurrentBallCount(int32_t count);
    Ball* CurrentBall() const { return currentBall.Get(); }
    void SetCurrentBall(Ball* ball);
    bool IsExtraLifeRetrieved() const { return isExtraLifeRetrieved; }
    void SetIsExtraLifeRetrieved(bool v) { isExtraLifeRetrieved = v; }

    engine::Event<> OnGameOver;
    engine::Event<> OnBallDead;
    engine::Event<bool> OnBallWin;

    // Authored.
    engine::Ref<engine::GameObject> trajectoryDots;
    engine::Ref<PlayerCharacter> playerCharacter;
    engine::Ref<FXCoinSet> fXCoinSet;
    E::EnvironmentType environmentType = E::EnvironmentType::HillDay;
    /// A look chosen on the command line for previews; replaces the chapter's choice.
    std::optional<E::EnvironmentType> environmentOverride;
    /// Why the level could not be set up, for the log and the trace; empty while it could.
    std::string setUpError;
    /// The number the player knows that level by ("#11" is 11); 0 when unknown.
    int64_t setUpErrorLevel = 0;

private:
    void After(float seconds, void (GameController::*step)());
    /// Like After, but a step that falls due while paused waits for the resume.
    void AfterUnpaused(float seconds, void (GameController::*step)());
    void IntroBanner();
    void IntroEnd();
    void TurnFadeIn();
    void TurnScreenCovered();
    void AfterFailAnimation();
    void LoseBanner();
    void LoseHudOut();
    void LosePopup();
    void WinHudOut();
    void WinPopup();
    void StoreWin(bool isPerfect);
    void OfferExtraLife();
    /// The flow reaches state `s`; while paused, it is the state the resume returns to.
    void EnterState(E::GameStates s);
    /// Runs a step that opens a popup now, or at the resume while the pause popup is up.
    void WhenNotPaused(void (GameController::*step)());

    E::GameStates state = E::GameStates::None;
    E::GameStates resumeState = E::GameStates::None;  // what PauseGame(false) returns to
    std::vector<void (GameController::*)()> heldForResume;  // popups that fell due while paused
    int32_t currentBallCount = 0;
    engine::Ref<Ball> currentBall;
    bool isExtraLifeRetrieved = false;
    bool initialised = false;
};

}  // namespace game
