/*
 * Runs the loading screen from start pose to handover, then builds its look. StartLoad resets the
 * bar and logo and picks one of two coroutines: one loads a scene with its activation held back,
 * the other only fills the bar over minLoadingTime and opens the chapter map. Both play the same
 * logo intro first. The drawing helpers work in fractions of the rectangle they are given, and
 * CreateLoadingScreen assembles the elements, connects the bar and logo to the component and
 * leaves the root hidden until StartLoad shows it.
 */
#include "game/level_select/ui_loading_screen.h"

#include <cmath>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_style.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/game_constants.h"

namespace game {

namespace {

constexpr float LOGO_START_Y = 600;
constexpr float LOGO_REST_Y = 50;

// Keeps the current z scale, so the squash works in the picture plane only.
engine::Tween ScaleXY(engine::Transform& t, float x, float y, float duration) {
    return t.OwnerObject()->GetEngine().Tweens().Scale(t, engine::Vec3{x, y, t.LocalScale().z}, duration);
}

}  // namespace

const char* Name(LoadingType v) {
    switch (v) {
        case LoadingType::LevelSelect: return "LevelSelect";
        case LoadingType::MainGame: return "MainGame";
        case LoadingType::Home: return "Home";
    }
    // Reached only by a value outside the enum, such as a cast integer; StartLoad traces it under
    // this name before its switch warns.
    return "Undefined";
}

void UILoadingScreen::StartLoad(LoadingType loadingType) {
    Object()->SetActive(true);
    SetProgress(0);
    if (auto* l = logo.Get()) {
        // The drop moves the RectTransform and the squash scales the Transform, so tweens are
        // stopped on both. One left from an earlier load would otherwise pull the logo out of the
        // start pose set next.
        GetEngine().Tweens().Kill(l);
        GetEngine().Tweens().Kill(&l->GetTransform());
        l->SetAnchoredPosition({0, LOGO_START_Y});
        l->GetTransform().SetLocalScale({0.8f, 1.2f, 1});
    }
    GetEngine().GetTrace().Write("loading", {{"type", Name(loadingType)}});
    switch (loadingType) {
        case LoadingType::Home:
            StartCoroutine(LoadingProgressScene(std::string(GameConstants::SCENE_LEVEL_SELECT)));
            break;
        case LoadingType::MainGame:
            StartCoroutine(LoadingProgressScene(std::string(GameConstants::SCENE_MAIN_GAME)));
            break;
        case LoadingType::LevelSelect:
            StartCoroutine(LoadingProgressScreen());
            break;
        default:
            spdlog::warn("loading screen: unknown loading type {}", static_cast<int>(loadingType));
            break;
    }
}

void UILoadingScreen::SetProgress(float value) {
    // The bar's range caps a last step past 1.
    if (auto* bar = loadingProgress.Get()) bar->SetValue(value);
}

void UILoadingScreen::PlayLogoDrop() {
    if (auto* l = logo.Get()) engine::TweenAnchoredPositionY(*l, LOGO_REST_Y, 0.25f).SetEase(engine::Ease::OutQuad);
}

void UILoadingScreen::PlayLogoSquash() {
    engine::RectTransform* l = logo.Get();
    if (!l) return;
    engine::Ref<engine::RectTransform> ref(l);
    // Three scalings run one after another: wide and flat for 0.2 s, narrow and tall for 0.15 s,
    // then back to 1 in 0.1 s. Together they fill the 0.45 s wait that follows in both routines.
    // Each callback checks the Ref again, because the logo may be gone by the time it runs.
    ScaleXY(l->GetTransform(), 1.1f, 0.9f, 0.2f).OnComplete([ref] {
        if (!ref.Get()) return;
        ScaleXY(ref->GetTransform(), 0.85f, 1.15f, 0.15f).OnComplete([ref] {
            if (ref.Get()) ScaleXY(ref->GetTransform(), 1, 1, 0.1f);
        });
    });
}

// The name is taken by value because the coroutine uses it after its waits, when a caller's string
// might no longer exist.
engine::Routine UILoadingScreen::LoadingProgressScene(std::string sceneName) {
    float loadTime = 0;
    PlayLogoDrop();
    co_await engine::WaitForSeconds{0.1f};
    // Starts 0.1 s into the 0.25 s drop, so the logo is already deforming as it lands.
    PlayLogoSquash();
    co_await engine::WaitForSeconds{0.45f};

    std::shared_ptr<engine::SceneLoad> load =
        loadSceneAsync ? loadSceneAsync(sceneName) : GetEngine().Scenes().LoadSceneAsync(sceneName);
    if (!load) {
        spdlog::error("loading screen: no scene named \"{}\"", sceneName);
        co_return;
    }
    // Must be set before the wait below, so the new scene cannot take over while the bar is still
    // filling.
    load->allowSceneActivation = false;
    // Both conditions have to be met: progress of 0.9 counts as loaded, and loadTime must reach
    // minLoadingTime. With a minimum of 1, a load ready after 0.3 s still waits out the rest of
    // the second. The 0.55 s intro is not counted in loadTime.
    while (load->progress < 0.9f || loadTime < minLoadingTime) {
        loadTime += GetEngine().Time().deltaTime;
        SetProgress(load->progress);
        co_await engine::NextFrame{};
    }
    SetProgress(1);
    GetEngine().GetTrace().Write("loading_done", {{"scene", sceneName}, {"loadTime", loadTime}});
    load->allowSceneActivation = true;
}

engine::Routine UILoadingScreen::LoadingProgressScreen() {
    float loadTime = 0;
    PlayLogoDrop();
    co_await engine::WaitForSeconds{0.1f};
    PlayLogoSquash();
    co_await engine::WaitForSeconds{0.45f};

    while (loadTime < minLoadingTime) {
        loadTime += GetEngine().Time().deltaTime;
        // Here the bar shows elapsed time instead of load progress: 0.25 s of a 1 s minimum gives
        // 0.25.
        SetProgress(minLoadingTime > 0 ? loadTime / minLoadingTime : 1.0f);
        co_await engine::NextFrame{};
    }
    GetEngine().GetTrace().Write("loading_done", {{"scene", ""}, {"loadTime", loadTime}});
    // The map opens before the screen is hidden, so the cover goes only once there is something
    // behind it. Without a callback the screen still hides.
    if (openChapterMap) openChapterMap();
    else spdlog::warn("loading screen: this scene has no chapter map to open");
    Object()->SetActive(false);
}

}  // namespace game

// ---- the authored look ------------------------------------------------------------------

namespace game {

namespace {

using engine::Color;
using engine::Vec2;

// The emblem above the name: a ball resting by a flag on a green rise.
void DrawEmblem(engine::DrawList& list, engine::Rect r) {
    // In this drawing y grows downward, so the hill rises by subtracting from base.y, which lies
    // 8% of the height above the lower edge.
    const Vec2 base{r.x + r.width * 0.5f, r.y + r.height * 0.92f};
    const float w = r.width;
    std::vector<Vec2> hill;
    // 25 points trace half a sine wave from 10% to 90% of the width: level with the base at both
    // ends, 0.28 of the height above it in the middle.
    for (int i = 0; i <= 24; ++i) {
        const float u = static_cast<float>(i) / 24.0f;
        hill.push_back({r.x + w * (0.1f + 0.8f * u), base.y - r.height * 0.28f * std::sin(u * 3.1415926f)});
    }
    std::vector<Vec2> shadow = hill;
    for (auto& p : shadow) p.y += r.height * 0.05f;
    list.FillPolygon(shadow, Color{0.05f, 0.1f, 0.2f, 0.25f});
    list.FillPolygon(hill, Color::Hex(0x4FA83A));
    // Leaves out three points at each end, so the light edge stops short of the hill's thin tips.
    std::vector<Vec2> top(hill.begin() + 3, hill.end() - 3);
    list.StrokePolyline(top, r.height * 0.04f, Color::Hex(0x8BE063));
    const Vec2 poleFoot{r.x + w * 0.62f, base.y - r.height * 0.26f};
    const Vec2 pole[2] = {poleFoot, poleFoot - Vec2{0, r.height * 0.62f}};
    list.StrokePolyline(pole, r.height * 0.035f, Color::Hex(0xFFFFFF));
    const Vec2 flag[3] = {pole[1], pole[1] + Vec2{w * 0.16f, r.height * 0.1f}, pole[1] + Vec2{0, r.height * 0.2f}};
    list.FillConvexPolygon(flag, Color::Hex(0xE8504A));
    // The centre is 0.33 of the height above the base and the radius 0.1, so the ball reaches down
    // to 0.23, slightly below the hill's 0.26 at this x. It therefore looks settled in the grass.
    const Vec2 ball{r.x + w * 0.4f, base.y - r.height * 0.33f};
    const float radius = r.height * 0.1f;
    // The dark disc is drawn first; the white one at 86% of its radius leaves a ring as the
    // outline.
    list.FillCircle(ball, radius, Color::Hex(0x1B2838));
    list.FillCircle(ball, radius * 0.86f, Color::Hex(0xFFFFFF));
    list.FillEllipse(ball + Vec2{-radius * 0.3f, -radius * 0.35f}, {radius * 0.25f, radius * 0.15f}, Color::Hex(0xDCE4EE));
}

void DrawBackdrop(engine::DrawList& list, engine::Rect r) {
    list.FillRectGradient(r, Color::Hex(0x2F78D8), Color::Hex(0x8ED0FF));
    // The farther, paler layer comes first so that the nearer one overlaps it. The 2.1 phase shift
    // keeps their crests from lining up.
    for (int layer = 0; layer < 2; ++layer) {
        std::vector<Vec2> hills;
        const float baseY = r.y + r.height * (layer == 0 ? 0.78f : 0.86f);
        const float amp = r.height * (layer == 0 ? 0.06f : 0.045f);
        for (int i = 0; i <= 48; ++i) {
            const float u = static_cast<float>(i) / 48.0f;
            hills.push_back({r.x + r.width * u, baseY - amp * std::sin(u * 9.0f + static_cast<float>(layer) * 2.1f)});
        }
        // The two lower corners close the wave into a shape filled down to the bottom edge.
        hills.push_back({r.x + r.width, r.y + r.height});
        hills.push_back({r.x, r.y + r.height});
        list.FillPolygon(hills, layer == 0 ? Color::Hex(0x9BD38A) : Color::Hex(0x6CC24A));
    }
}

}  // namespace

UILoadingScreen* CreateLoadingScreen(engine::Scene& scene, int sortingOrder) {
    namespace ui_style = engine::ui_style;
    using engine::AnchorPreset;
    engine::Canvas* canvas = ui_style::CreateCanvas(scene, "LoadingCanvas", sortingOrder);
    engine::RectTransform* rootRect = ui_style::CreateElement(*canvas->Object(), "LoadingScreen", AnchorPreset::Stretch, {0, 0}, {0, 0});
    engine::GameObject* root = rootRect->Object();
    auto* screen = root->AddComponent<UILoadingScreen>();

    // The backdrop takes every press: nothing behind the screen reacts while it is up.
    engine::Image* backdrop = ui_style::CreateDim(*root, "Backdrop", Color{1, 1, 1, 1});
    backdrop->SetCustomDraw(DrawBackdrop);

    // Built at its resting height, the same 50 as LOGO_REST_Y; keep the two equal, or the logo
    // will land away from its authored place.
    engine::RectTransform* logo = ui_style::CreateElement(*root, "Logo", AnchorPreset::Center, {0, 50}, {900, 420});
    logo->SetPivot({0.5f, 0});  // it lands on its foot, so the squash reads as an impact
    engine::RectTransform* emblem = ui_style::CreateElement(*logo->Object(), "Emblem", AnchorPreset::Top, {0, 30}, {560, 320});
    auto* emblemImage = emblem->Object()->AddComponent<engine::Image>();
    emblemImage->SetCustomDraw(DrawEmblem);
    emblemImage->SetRaycastTarget(false);
    engine::Text* name = ui_style::CreateLabel(*logo->Object(), "Name", "Flickmoor", 132, AnchorPreset::Bottom, {0, 0}, {900, 170});
    name->SetOutline(ui_style::TEXT_OUTLINE, 8);

    ui_style::CreateLabel(*root, "LoadingText", "Loading...", ui_style::BODY_SIZE, AnchorPreset::Center, {0, -190}, {600, 60});
    engine::Slider* bar = ui_style::CreateSlider(*root, "LoadingBar", AnchorPreset::Center, {0, -280}, 900);
    if (auto* hit = bar->Object()->GetComponent<engine::Image>()) hit->SetRaycastTarget(false);  // a bar, not a control
    if (auto* handle = bar->Object()->FindChild("Handle")) handle->SetActive(false);
    bar->SetValueWithoutNotify(0);

    screen->loadingProgress = bar;
    screen->logo = logo;
    root->SetActive(false);
    return screen;
}

}  // namespace game
