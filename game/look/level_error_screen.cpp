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

namespace game {

namespace ui = engine::ui_style;
using engine::AnchorPreset;

void LevelErrorScreen::Update() {
    if (!shown) {
        if (GameController* c = GameController::Instance(); c && !c->setUpError.empty()) Show(c->setUpError);
        return;
    }
    const engine::Input& in = GetEngine().GetInput();
    if (in.GetKeyDown(engine::Key::R) || in.GetKeyDown(engine::Key::Return)) Retry();
    else if (in.GetKeyDown(engine::Key::Escape)) Quit();
}

void LevelErrorScreen::Show(const std::string& reason) {
    if (shown) return;
    shown = true;
    engine::Canvas* c = ui::CreateCanvas(*Object()->GetScene(), "LevelErrorCanvas", 50);
    canvas = c->Object();
    engine::GameObject& root = *c->Object();
    ui::CreateDim(root, "Dim", engine::Color::Hex(0x000000, 0.45f));
    engine::GameObject& panel = *ui::CreatePanel(root, "Panel", AnchorPreset::Center, {0, 0}, {1100, 560})->Object();
    ui::CreateLabel(panel, "Title", TITLE, ui::TITLE_SIZE * 0.75f, AnchorPreset::Top, {0, -70}, {1000, 100});
    ui::CreateLabel(panel, "Reason", reason, ui::BODY_SIZE * 0.8f, AnchorPreset::Center, {0, 40}, {1000, 80});
    auto* retry = ui::CreateButton(panel, RETRY_BUTTON, "Retry", ui::ButtonStyle::Primary, AnchorPreset::Bottom,
                                   {-220, 80}, {360, 130});
    auto* quit = ui::CreateButton(panel, QUIT_BUTTON, "Quit", ui::ButtonStyle::Cancel, AnchorPreset::Bottom,
                                  {220, 80}, {360, 130});
    engine::Ref<LevelErrorScreen> self(this);
    retry->onClick.Add([self] {
        if (auto* s = self.Get()) s->Retry();
    });
    quit->onClick.Add([self] {
        if (auto* s = self.Get()) s->Quit();
    });
    GetEngine().GetTrace().Write("error_screen", {{"message", reason}});
}

void LevelErrorScreen::Retry() {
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
