#pragma once
// The play scene's HUD: coin total, ball row, the fade between turns, the top bar, the
// pause button, and the way to the banner, the popups and the loading screen.
// For now nothing is drawn: each operation reports itself and keeps its timing, which the
// turn controller schedules by.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/e.h"

namespace game {

class UIPopupWin;
class UIPopupLose;
class UIPauseTrajectory;
class UIPopupPause;
class UIMessagePopup;
class UILoadingScreen;
class UIPopupRetrieveLife;

class UIInGameManager : public engine::Component {
public:
    /// Called once when a fade has finished; may be empty.
    using OnFadeComplete = std::function<void()>;

    static UIInGameManager* Instance();

    void Awake() override;
    void Start() override;

    void UpdateCoinNumber(int coinNum);
    /// Covers the screen, then calls method.
    void FadeInScreen(OnFadeComplete method);
    /// Uncovers the screen, then calls method.
    void FadeOutScreen(OnFadeComplete method);
    /// Marks ball slot failCount - 1 as lost; returns the wait before the next step.
    float PlayFailAnimation(int failCount);
    /// Marks the last CurrentBallCount slots as available.
    void UpdateHeartsUI();
    /// Shows the banner and hides it again when it is done; returns its total time.
    float OpenMessagePopup(E::PopupMessageType type);
    /// Slides the top bar in or out; returns the slide's time.
    float ShowUIInGame(bool show);
    /// The win popup with starCount stars, or the lose popup.
    void OpenPopupWinLose(bool win, int starCount);
    void OnBtnPauseClick();
    /// Arms (true) or disarms the aim cancel while the ball is being aimed.
    void CancelTrajectory(bool enter);

    engine::Ref<UIPopupWin> uIPopupWin;
    engine::Ref<UIPopupLose> uIPopupLose;
    engine::Ref<UIPauseTrajectory> uIPauseTrajectory;
    engine::Ref<UIPopupPause> popupPause;
    engine::Ref<UIMessagePopup> uIMessage;
    engine::Ref<UILoadingScreen> loadingScreen;
    engine::Ref<UIPopupRetrieveLife> uIPopupRetrieveLife;

private:
    float failAnimTime = 0.5f;
    float uiInGameShowAnimTime = 0.5f;
    float uiInGameHideAnimTime = 0.35f;
    float fadeInTime = 0.5f;
    float fadeOutTime = 0.25f;
};

}  // namespace game
