/*
 * Runs two tutorials: a looping hand and text hint for the first play, and a timed wind sequence
 * in which a mask narrows on the hole, widens again and gives way to a panel. Each has an active
 * flag; the wind one is also checked by the delayed callbacks, so steps still pending do nothing
 * once that tutorial is closed. Finishing either records it in the game data, and closing the wind
 * tutorial also opens play.
 */
#include "game/ingame_ui/tutorial_manager.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/game_controller.h"
#include "game/core/game_data_manager.h"
#include "game/level/finish_point.h"
#include "game/level/level_tile_loader.h"

namespace game {

namespace {
// Lets the authored references be left unset: an empty one is skipped.
void SetActive(const engine::Ref<engine::GameObject>& ref, bool active) {
    if (engine::GameObject* o = ref.Get()) o->SetActive(active);
}
}  // namespace

TutorialManager* TutorialManager::Instance() { return engine::SceneInstance<TutorialManager>::Get(); }

void TutorialManager::Awake() { engine::SceneInstance<TutorialManager>::Register(this); }

void TutorialManager::Report(const char* name, bool shown) {
    GetEngine().GetTrace().Write("tutorial", {{"name", name}, {"shown", shown}});
}

void TutorialManager::ReportStep(const char* step) {
    GetEngine().GetTrace().Write("tutorial_step", {{"name", "wind"}, {"step", step}});
}

void TutorialManager::StopHint() {
    // Stopped where they are: the next showing starts them again from the beginning.
    engine::Tweener& tweens = GetEngine().Tweens();
    if (engine::GameObject* hand = handHelp.Get()) tweens.Kill(&hand->GetTransform());
    if (engine::CanvasGroup* text = tutorialText.Get()) tweens.Kill(text);
}

void TutorialManager::ActiveTutorial() {
    isTutorialActive = true;
    // The tweens below loop forever, so those of an earlier showing are killed first; otherwise
    // two would drive the same hand and text.
    StopHint();
    SetActive(tutorialObj, true);
    engine::CanvasGroup* text = tutorialText.Get();
    if (text) text->Object()->SetActive(true);

    engine::Tweener& tweens = GetEngine().Tweens();
    if (engine::GameObject* hand = handHelp.Get()) {
        hand->GetTransform().SetLocalPosition(startHandPos);
        tweens.LocalMove(hand->GetTransform(), endHandPos, HAND_SLIDE_SECONDS)
            .SetEase(engine::Ease::InOutQuad)
            .SetLoops(-1, engine::LoopType::Restart);
    }
    if (text) {
        // The pulse starts from here and swings between 0.5 and 1.
        text->SetAlpha(0.5f);
        engine::TweenAlpha(*text, 1, HINT_PULSE_SECONDS).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
    }
    Report("first_play", true);
}

// With false, isTutorialActive stays set and nothing is saved, so the hint can come back; with
// true, the flag is cleared and the first play is recorded.
void TutorialManager::DeActiveTutorial(bool isFinishTutorial) {
    StopHint();
    SetActive(tutorialObj, false);
    if (engine::CanvasGroup* text = tutorialText.Get()) text->Object()->SetActive(false);
    Report("first_play", false);
    if (!isFinishTutorial) return;  // a press only hides the hint; a launch ends it
    isTutorialActive = false;
    if (auto* data = GameDataManager::Instance()) data->SetFirstTimePlayed();
}

void TutorialManager::ActiveTutorialWind() {
    isTutorialWindActive = true;
    SetActive(tutorialWindObj, true);
    // The backdrop starts hidden, and the first delayed call below brings it in after the mask has
    // begun to narrow.
    SetActive(blackBG, false);
    SetActive(masking, false);
    Report("wind", true);

    engine::Tweener& tweens = GetEngine().Tweens();
    engine::GameObject* mask = masking.Get();
    if (mask) {
        const LevelTileLoader* loader = LevelTileLoader::Instance();
        const FinishPoint* hole = loader ? loader->CurrentFinishPoint() : nullptr;
        // Without a loader or a finish point the mask stays at the position it already has.
        if (hole) mask->GetTransform().SetPosition(hole->GetTransform().Position());
        mask->GetTransform().SetLocalScale({MASK_WIDE, MASK_WIDE, MASK_WIDE});
        mask->SetActive(true);
        // Ends a scale tween left from an earlier run, which would otherwise compete with the new
        // one.
        tweens.Kill(&mask->GetTransform());
        tweens.Scale(mask->GetTransform(), MASK_NARROW, MASK_SECONDS);
    }
    // The callbacks run later, so they hold a Ref and look the manager up again instead of keeping
    // this.
    engine::Ref<TutorialManager> self(this);
    tweens.DelayedCall(*Object(), BACKDROP_AT, [self] {
        if (TutorialManager* t = self.Get(); t && t->isTutorialWindActive) {
            SetActive(t->blackBG, true);
            t->ReportStep("backdrop");
        }
    });
    // Second half of the sequence: the mask opens back to MASK_WIDE, and the panel follows when
    // that tween completes.
    tweens.DelayedCall(*Object(), WIDEN_AT, [self] {
        TutorialManager* t = self.Get();
        if (!t || !t->isTutorialWindActive) return;
        engine::GameObject* m = t->masking.Get();
        if (!m) {
            // Nothing to widen: the panel still comes when the spotlight would have ended.
            t->GetEngine().Tweens().DelayedCall(*t->Object(), MASK_SECONDS, [self] {
                if (TutorialManager* u = self.Get()) u->ShowWindPanel();
            });
            return;
        }
        t->GetEngine().Tweens().Scale(m->GetTransform(), MASK_WIDE, MASK_SECONDS).OnComplete([self] {
            if (TutorialManager* u = self.Get()) u->ShowWindPanel();
        });
    });
}

void TutorialManager::ShowWindPanel() {
    // Both routes to the panel end here, and the tutorial may have been closed during the widening
    // or the wait.
    if (!isTutorialWindActive) return;
    SetActive(blackBG, false);
    SetActive(masking, false);
    SetActive(tutorialWindUI, true);
    ReportStep("panel");
}

void TutorialManager::DeactiveTutorialWind() {
    // Makes closing happen once: a second call would report, open play and save again.
    if (!isTutorialWindActive) return;
    isTutorialWindActive = false;
    SetActive(tutorialWindUI, false);
    SetActive(tutorialWindObj, false);
    Report("wind", false);
    if (auto* controller = GameController::Instance()) controller->OpenPlay();
    if (auto* data = GameDataManager::Instance()) data->SetFirstTimePlayedWind();
}

}  // namespace game
