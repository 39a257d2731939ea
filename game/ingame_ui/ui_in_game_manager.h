#pragma once
// The play scene's HUD: coin total, ball row, the fade between turns, the top bar, the
// pause button, and the way to the banner, the popups and the loading screen. The turn
// controller schedules its next steps by the durations these calls return.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/e.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class UIPopupWinLose;
class UIPopupWin;
class UIPopupLose;
class UIPauseTrajectory;
class UIPopupPause;
class UIMessagePopup;
class UILoadingScreen;
class UIPopupRetrieveLife;

/// The rule of every coin counter: the text shows the number, its rect takes the text's
/// width at once, and the icon sits 30 units left of that width.
void ShowCoinTotal(engine::Text* coinNumTxt, engine::RectTransform* coinIcon, int coins);

class UIInGameManager : public engine::Component {
public:
    /// Called once when a fade has finished; may be empty.
    using OnFadeComplete = std::function<void()>;

    static UIInGameManager* Instance();

    void Awake() override;
    void Start() override;

    void UpdateCoinNumber(int coinNum);
    /// Fades the screen to opaque in 0.5 s, then calls method.
    void FadeInScreen(OnFadeComplete method);
    /// Fades the screen to clear in 0.25 s, hides the fade image, then calls method.
    void FadeOutScreen(OnFadeComplete method);
    /// Marks ball slot failCount - 1 as lost; returns 0.35, before its 0.5 s shrink settles.
    float PlayFailAnimation(int failCount);
    /// Marks the last CurrentBallCount slots as available.
    void UpdateHeartsUI();
    /// Shows the banner and hides it again when it is done; returns its total time (1.05).
    float OpenMessagePopup(E::PopupMessageType type);
    /// Slides the top bar in (returns 0.5) or out (returns 0.35).
    float ShowUIInGame(bool show);
    /// The win popup with starCount stars, or the lose popup.
    void OpenPopupWinLose(bool win, int starCount);
    void OnBtnPauseClick();
    /// Arms (true) or disarms the aim cancel while the ball is being aimed.
    void CancelTrajectory(bool enter);

    // Authored by the play scene.
    engine::Ref<UIPopupWinLose> popupWinLose;
    engine::Ref<UIPopupWin> uIPopupWin;
    engine::Ref<UIPopupLose> uIPopupLose;
    engine::Ref<UIPauseTrajectory> uIPauseTrajectory;
    engine::Ref<UIPopupPause> popupPause;
    engine::Ref<UIMessagePopup> uIMessage;
    engine::Ref<UILoadingScreen> loadingScreen;
    engine::Ref<UIPopupRetrieveLife> uIPopupRetrieveLife;
    engine::Ref<engine::Image> fadeScreen;
    std::vector<engine::Ref<engine::GameObject>> heartsFail;
    std::vector<engine::Ref<engine::GameObject>> pointsObj;
    engine::Ref<engine::Text> coinNumTxt;
    engine::Ref<engine::RectTransform> coinIcon;
    engine::Ref<engine::RectTransform> uiInGameContent;

private:
    /// Alpha to 1 (cover) or to 0 and hidden, then method.
    void Fade(bool cover, OnFadeComplete method);

    float failAnimTime = 0.5f;
    float uiInGameShowAnimTime = 0.5f;
    float uiInGameHideAnimTime = 0.35f;
    float fadeInTime = 0.5f;
    float fadeOutTime = 0.25f;
};

}  // namespace game
