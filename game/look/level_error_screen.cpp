/*
 * Watches the game controller for a level set-up error and puts up a panel with a short message
 * and two ways out. Update polls until an error text appears, Show builds the canvas once, and
 * from then on Update reads the keys. Keys and buttons both end in Retry or Quit, which load a
 * scene.
 */
#include "game/look/level_error_screen.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_style.h"
#include "game/core/game_constants.h"
#include "game/core/game_controller.h"
#include "game/look/text_wrap.h"

namespace game {

namespace ui = engine::ui_style;
using engine::AnchorPreset;

namespace {

constexpr engine::Vec2 PANEL_SIZE{1100, 560};
// Between the panel's rounded border and the buttons along its bottom.
constexpr engine::Vec2 TITLE_BOX{960, 100};
constexpr engine::Vec2 MESSAGE_BOX{920, 180};

}  // namespace

void LevelErrorScreen::Update() {
    if (!shown) {
        if (GameController* c = GameController::Instance(); c && !c->setUpError.empty())
            Show(c->setUpError, c->setUpErrorLevel);
        // Returns even when the screen has just opened, so a key pressed in that same frame is not
        // taken as an answer.
        return;
    }
    const engine::Input& in = GetEngine().GetInput();
    if (in.GetKeyDown(engine::Key::R) || in.GetKeyDown(engine::Key::Return)) Retry();
    else if (in.GetKeyDown(engine::Key::Escape)) Quit();
}

std::string LevelErrorScreen::PlayerMessage(int64_t shownLevel) {
    // 12 gives "Level #12", while 0 or a negative number gives "This level".
    const std::string level = shownLevel > 0 ? "Level #" + std::to_string(shownLevel) : std::string("This level");
    return level + " is missing or damaged.\nTry again, or go back to the map.";
}

void LevelErrorScreen::Show(const std::string& reason, int64_t shownLevel) {
    if (shown) return;
    shown = true;
    engine::Canvas* c = ui::CreateCanvas(*Object()->GetScene(), "LevelErrorCanvas", 50);
    canvas = c->Object();
    engine::GameObject& root = *c->Object();
    ui::CreateDim(root, "Dim", engine::Color::Hex(0x000000, 0.45f));
    engine::GameObject& panel = *ui::CreatePanel(root, "Panel", AnchorPreset::Center, {0, 0}, PANEL_SIZE)->Object();
    // Both texts are fitted inside the panel, measured as the interface measures them.
    const engine::ITextMeasurer& measurer = engine::UiTextMeasurer(GetEngine());
    const FittedText title = FitText(measurer, TITLE, TITLE_BOX, ui::TITLE_SIZE * 0.75f, ui::BODY_SIZE, true);
    ui::CreateLabel(panel, "Title", title.text, title.size, AnchorPreset::Top, {0, -70}, TITLE_BOX);
    const std::string message = PlayerMessage(shownLevel);
    // The label below takes both text and size from this one result; mixing in the unfitted
    // message or another size would undo the fit.
    const FittedText body = FitText(measurer, message, MESSAGE_BOX, ui::BODY_SIZE, ui::BODY_SIZE * 0.6f, true);
    ui::CreateLabel(panel, "Reason", body.text, body.size, AnchorPreset::Center, {0, 20}, MESSAGE_BOX);
    // The two buttons sit 440 apart and are 360 wide, which leaves a gap of 80 between them.
    auto* retry = ui::CreateButton(panel, RETRY_BUTTON, "Retry", ui::ButtonStyle::Primary, AnchorPreset::Bottom,
                                   {-220, 80}, {360, 130});
    auto* quit = ui::CreateButton(panel, QUIT_BUTTON, "Quit", ui::ButtonStyle::Cancel, AnchorPreset::Bottom,
                                  {220, 80}, {360, 130});
    // The click handlers hold this Ref instead of a raw pointer and test it on each click, so they
    // do nothing once it gives null.
    engine::Ref<LevelErrorScreen> self(this);
    retry->onClick.Add([self] {
        if (auto* s = self.Get()) s->Retry();
    });
    quit->onClick.Add([self] {
        if (auto* s = self.Get()) s->Quit();
    });
    // The trace keeps the detailed reason under "message" and the words the player sees under
    // "text"; the reason itself is not put on the panel.
    GetEngine().GetTrace().Write("error_screen", {{"message", reason}, {"text", message}, {"level", shownLevel}});
}

void LevelErrorScreen::Retry() {
    // Retry and Quit share this flag, so the first choice wins: Escape pressed after R does not
    // ask for a second scene.
    if (leaving) return;
    leaving = true;
    GetEngine().Scenes().LoadScene(std::string(GameConstants::SCENE_MAIN_GAME));
}

void LevelErrorScreen::Quit() {
    if (leaving) return;
    leaving = true;
    GetEngine().Scenes().LoadScene(std::string(GameConstants::SCENE_LEVEL_SELECT));
}

}  // namespace game
