// The interface as a player sees it: the popups and the loading screen drawn offscreen through
// the SDL renderer, checked by colour where their parts must be, and saved next to the test
// binary (hud_look_*.png) to look at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/sdl_draw_list_renderer.h"
#include "engine/platform/sdl/sdl_video.h"
#include "engine/render/ortho_camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/slider.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_data_manager.h"
#include "game/ingame_ui/ui_popup_lose.h"
#include "game/ingame_ui/ui_popup_retrieve_life.h"
#include "game/ingame_ui/ui_popup_win.h"
#include "game/level/levels_manager.h"
#include "game/level_select/ui_loading_screen.h"
#include "tests/game/ingame_ui/hud_world.h"

namespace game::testing {
namespace {

// Renders the game's HUD offscreen and judges the frame by sampled colours. The fixture opens a
// headless video device, builds a renderer on it and then opens the world; a test drives the HUD,
// lets game time run and calls Shoot, which draws the canvases, reads the pixels back and saves a
// picture. At turns an object's rectangle into a sample point, so most checks follow the layout
// instead of fixed coordinates. Colour tests are loose ranges and comparisons between channels,
// which leaves room for shading and smoothed edges.
constexpr int WIDTH = 1920, HEIGHT = 1080;
const engine::Color SCENE_BACK = engine::Color::Hex(0x7FC4F0);  // stands in for the course

class PopupLookTest : public HudWorld {
protected:
    // The order matters: the renderer is built from the video device and the world is opened last.
    // GTEST_SKIP returns from here, so without video neither the renderer nor the world is created
    // and the test body does not run, yet TearDown still does.
    void SetUp() override {
        engine::VideoConfig config;
        config.width = WIDTH;
        config.height = HEIGHT;
        config.headless = true;
        if (!video.Open(config)) GTEST_SKIP() << "no offscreen video: " << video.LastError();
        renderer = std::make_unique<engine::SdlDrawListRenderer>(video.Renderer());
        renderer->LoadFonts();
        engine.Scenes().Register("MainGame", [](engine::Scene&) {});
        Open(true, [] {
            LevelsManager::Instance()->currentChapterItemInfo.chapterID = 1;
            LevelsManager::Instance()->currentLevelItemInfo.levelID = 2;
            GameDataManager::Instance()->SetCoinsCollected(1250);
        });
    }
    // The renderer goes before the device it was built on.
    void TearDown() override {
        renderer.reset();
        video.Close();
    }

    /// Draws every canvas, saves the frame as hud_look_<name>.png and returns its pixels.
    engine::PixelImage Shoot(const std::string& name) {
        engine::DrawList list;
        engine::OrthoCamera camera(WIDTH, HEIGHT);
        std::vector<engine::Canvas*> canvases;
        // The canvases append to a single list in the registry's sorted order, so that order
        // decides what covers what.
        engine::CanvasRegistry::Of(engine).SortedCanvases(canvases);
        for (auto* canvas : canvases) canvas->DrawScreen(list, {camera, renderer.get(), engine.Time().time});
        // Pixels no canvas draws over keep this colour, which is what the dimming check in the win
        // test relies on.
        video.Clear(SCENE_BACK);
        renderer->Render(list);
        engine::PixelImage image;
        // EXPECT and not ASSERT, because ASSERT needs a function returning void; after a failed
        // read the function carries on.
        EXPECT_TRUE(video.ReadPixels(image));
        // SDL hands over ownership of this string and may return null. The path is copied into
        // `dir` before the free, and SDL_free accepts null.
        char* base = SDL_GetBasePath();
        const std::string dir = base ? base : "./";
        SDL_free(base);
        video.SaveScreenshot(dir + "hud_look_" + name + ".png");
        renderer->EndFrame();
        return image;
    }
    /// The pixel at the object's centre, or `dx` of its width to the side.
    static engine::Color At(const engine::PixelImage& image, engine::GameObject& object, float dx = 0) {
        // The object must have a RectTransform. With dx = -0.3 the sample lies 0.3 of the width
        // left of the centre, a fifth of the way in from the left edge.
        auto* rect = object.GetComponent<engine::RectTransform>();
        const engine::Vec2 c = rect->ScreenCenter();
        return image.At(static_cast<int>(c.x + dx * rect->ScreenRect().width), static_cast<int>(c.y));
    }
    // The cap on blue is what keeps white out: white passes the red and green limits but has blue
    // at 1.
    static bool IsGold(engine::Color c) { return c.r > 0.85f && c.g > 0.6f && c.b < 0.45f; }

    engine::SdlVideo video;
    std::unique_ptr<engine::SdlDrawListRenderer> renderer;
};

TEST_F(PopupLookTest, WinPopupShowsLitStarsOnlyForTheBallsLeft) {
    Hud().OpenPopupWinLose(true, 2);
    Run(1.2);
    const auto image = Shoot("win");
    EXPECT_TRUE(IsGold(At(image, *Hud().uIPopupWin->stars[0])));
    EXPECT_TRUE(IsGold(At(image, *Hud().uIPopupWin->stars[1])));
    // The third star is inactive, so its parent is sampled in its place.
    EXPECT_FALSE(IsGold(At(image, *Hud().uIPopupWin->stars[2]->Parent()))) << "an empty socket";
    EXPECT_TRUE(IsGold(At(image, *Hud().uIPopupWin->coinIcon->Object())));
    // The dim darkens the course behind the popup.
    const engine::Color corner = image.At(20, HEIGHT - 20);
    // Blue 0xF0 is 240/255, about 0.94, so the limit is about 0.56 and an undimmed corner fails.
    EXPECT_LT(corner.b, SCENE_BACK.b * 0.6f);
}

TEST_F(PopupLookTest, HudAndLosePopupAndOfferAreDrawn) {
    Hud().ShowUIInGame(true);
    Hud().PlayFailAnimation(1);
    Run(0.8);
    const auto hud = Shoot("hud");
    const engine::Color lost = At(hud, *Hud().heartsFail[0], -0.3f);  // beside the cross
    EXPECT_GT(lost.r, lost.g + 0.3f) << "a lost ball is a red stamp";
    const engine::Color ball = At(hud, *Hud().pointsObj[1]);
    // The channels add up to 3 for pure white; the red-blue comparison on the next check rules out
    // a bright but warm tint.
    EXPECT_GT(ball.r + ball.g + ball.b, 2.3f) << "an available ball is white";
    EXPECT_LT(ball.r - ball.b, 0.1f);

    Hud().OpenPopupWinLose(false, 0);
    Run(0.5);
    Shoot("lose");
    // Hidden directly, without its buttons, so that it does not show in the offer's picture.
    Hud().uIPopupLose->Object()->SetActive(false);
    Hud().uIPopupRetrieveLife->OpenPopup();
    Run(0.5);
    const auto offer = Shoot("offer");
    engine::GameObject* watch = Hud().uIPopupRetrieveLife->popupContent->Object()->FindChild("BtnWatchVideo");
    ASSERT_NE(watch, nullptr);
    const engine::Color green = At(offer, *watch);
    EXPECT_GT(green.g, green.r + 0.2f);
}

TEST_F(PopupLookTest, LoadingScreenCoversTheSceneWithLogoAndBar) {
    Hud().loadingScreen->minLoadingTime = 10;  // hold the bar half way for the picture
    Hud().loadingScreen->StartLoad(LoadingType::LevelSelect);
    Run(UILoadingScreen::INTRO_TIME + 5);
    const auto image = Shoot("loading");
    const engine::Color top = image.At(WIDTH / 2, 10);
    EXPECT_GT(top.b, top.r + 0.3f) << "sky, not the scene";
    engine::RectTransform* bar = Hud().loadingScreen->loadingProgress->Object()->GetComponent<engine::RectTransform>();
    const engine::Rect r = bar->ScreenRect();
    // Five of the ten seconds have passed, so the fill ends near 0.5 of the width; samples at 0.3
    // and 0.8 fall clearly on either side of it.
    const engine::Color filled = image.At(static_cast<int>(r.x + r.width * 0.3f), static_cast<int>(r.y + r.height / 2));
    const engine::Color empty = image.At(static_cast<int>(r.x + r.width * 0.8f), static_cast<int>(r.y + r.height / 2));
    EXPECT_GT(filled.g, filled.b + 0.15f) << "the filled part is green";
    EXPECT_LT(empty.g, filled.g);
}

}  // namespace
}  // namespace game::testing
