#pragma once
// The two one-time tutorials of the play scene. The first-play hint (a hand sliding across
// the screen and a pulsing text) stays until a ball is really launched; a press hides it for
// the drag and a cancelled aim brings it back. The wind tutorial draws the eye to the hole
// with a shrinking spotlight, then shows an explanation panel; play waits for its dismissal.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace game {

class TutorialManager : public engine::Component {
public:
    static constexpr float HAND_SLIDE_SECONDS = 1.5f;
    static constexpr float HINT_PULSE_SECONDS = 0.5f;
    static constexpr float MASK_WIDE = 150;    // the spotlight's scale when it covers the screen
    static constexpr float MASK_NARROW = 7;    // ... and when it rings the hole
    static constexpr float BACKDROP_AT = 0.15f;
    static constexpr float WIDEN_AT = 2.0f;
    static constexpr float MASK_SECONDS = 1.0f;

    static TutorialManager* Instance();

    void Awake() override;

    /// Shows the first-play hint and starts its animations.
    void ActiveTutorial();
    /// Hides the hint; with isFinishTutorial the tutorial is over and remembered.
    void DeActiveTutorial(bool isFinishTutorial);
    /// Starts the wind tutorial; play waits until it is dismissed.
    void ActiveTutorialWind();
    /// Dismisses the wind tutorial, remembers it and opens play.
    void DeactiveTutorialWind();

    // Authored.
    engine::Ref<engine::GameObject> tutorialObj;
    engine::Ref<engine::CanvasGroup> tutorialText;
    engine::Ref<engine::GameObject> handHelp;
    engine::Vec3 startHandPos;
    engine::Vec3 endHandPos;
    engine::Ref<engine::GameObject> tutorialWindUI;
    engine::Ref<engine::GameObject> tutorialWindObj;
    engine::Ref<engine::GameObject> masking;
    engine::Ref<engine::GameObject> blackBG;

    bool isTutorialActive = false;
    bool isTutorialWindActive = false;

private:
    void Report(const char* name, bool shown);
    void ReportStep(const char* step);
    void StopHint();
    void ShowWindPanel();
};

}  // namespace game
