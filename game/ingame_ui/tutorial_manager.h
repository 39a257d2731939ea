#pragma once
// The two one-time tutorials of the play scene: the first-play hint, which ends for good
// only at a real launch, and the wind tutorial, which holds the level until dismissed.
// For now they have no hand, text, mask or panel: they keep their state and report it.
#include "engine/core/component.h"

namespace game {

class TutorialManager : public engine::Component {
public:
    static TutorialManager* Instance();

    void Awake() override;

    /// Shows the first-play hint.
    void ActiveTutorial();
    /// Hides the hint; with isFinishTutorial the tutorial is over and remembered.
    void DeActiveTutorial(bool isFinishTutorial);
    /// Starts the wind tutorial; play waits until it is dismissed.
    void ActiveTutorialWind();
    /// Dismisses the wind tutorial, remembers it and opens play.
    void DeactiveTutorialWind();

    bool isTutorialActive = false;
    bool isTutorialWindActive = false;

private:
    void Report(const char* name, bool shown);
};

}  // namespace game
