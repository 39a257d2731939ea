/*
 * Builds the play scene's HUD as a tree of canvas elements and stores pointers to the live parts
 * in one UIInGameManager on the root. The build functions run top to bottom and each fills its own
 * fields of that manager, so it must exist before them. Creation order is also sibling order,
 * which puts the fade over the top bar and the banner and popups over the fade. Parts that wait
 * for a moment in play, such as the lost markers, fade and banner, are built complete and left
 * inactive. After the build, only the coin plate's fitting runs each frame here.
 */
#include "game/scenes/main_game_hud.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_icons.h"
#include "engine/ui/ui_style.h"
#include "game/aim/ui_pause_trajectory.h"
#include "game/ingame_ui/ui_in_game_manager.h"
#include "game/ingame_ui/ui_message_popup.h"
#include "game/level_select/ui_loading_screen.h"

namespace game {

namespace {

using engine::AnchorPreset;
using engine::Color;
using engine::Vec2;
namespace ui_style = engine::ui_style;

constexpr int HUD_CANVAS_ORDER = 10;
constexpr float BAR_MARGIN = 36;
constexpr float SLOT_SIZE = 76;
// Measured from one slot's left edge to the next: 92 less the slot's 76 leaves a gap of 16.
constexpr float SLOT_SPACING = 92;
constexpr float COIN_ICON_SIZE = 72;
// Alpha 0, so the fade starts fully transparent.
constexpr Color FADE_COLOR = Color::Hex(0x0B1426, 0);
constexpr Color BALL_OUTLINE = Color::Hex(0x1B2838);

// An available ball: white with a soft shade and a thin dark outline, as on the course.
void DrawBallMarker(engine::DrawList& list, engine::Rect r) {
    const Vec2 c = r.Center();
    // The shorter side sets the radius, so the ball stays round in a rect that isn't square. A
    // 76-unit slot gives about 35, which leaves some 3 units around it.
    const float radius = std::min(r.width, r.height) * 0.46f;
    list.FillCircle(c + Vec2{0, radius * 0.12f}, radius, Color{0.05f, 0.08f, 0.15f, 0.3f});
    // Discs are stacked from the back: this one shows only as a rim, 12% of the radius, around the
    // grey disc drawn next.
    list.FillCircle(c, radius, BALL_OUTLINE);
    list.FillCircle(c, radius * 0.88f, Color::Hex(0xDCE4EE));
    // Shifted up and left so that the grey shows as shade at the lower right. The shift is about
    // 0.13 of the radius and 0.74 + 0.13 stays below 0.88, so the white never covers the outline.
    list.FillCircle(c + Vec2{-radius * 0.08f, -radius * 0.1f}, radius * 0.74f, Color::Hex(0xFFFFFF));
    for (Vec2 d : {Vec2{0.3f, 0.25f}, Vec2{-0.05f, 0.42f}, Vec2{0.45f, -0.08f}, Vec2{0.12f, 0.05f}})
        list.FillCircle(c + d * radius, radius * 0.08f, Color::Hex(0xC3CFDC));
    list.FillEllipse(c + Vec2{-radius * 0.34f, -radius * 0.38f}, {radius * 0.22f, radius * 0.13f}, Color{1, 1, 1, 0.9f});
}

// A lost ball: a red stamp with a white cross.
void DrawLostMarker(engine::DrawList& list, engine::Rect r) {
    const Vec2 c = r.Center();
    const float radius = std::min(r.width, r.height) * 0.46f;
    list.FillCircle(c + Vec2{0, radius * 0.12f}, radius, Color{0.05f, 0.08f, 0.15f, 0.3f});
    list.FillCircle(c, radius, ui_style::Darker(ui_style::CANCEL, 0.35f));
    list.FillCircle(c, radius * 0.86f, ui_style::CANCEL);
    // The cross's square reaches 0.55 of the radius from the centre on each axis, about 0.78 at
    // its corners, so it stays inside the red disc of 0.86.
    const float s = radius * 1.1f;
    engine::ui_icons::Close(list, {c.x - s * 0.5f, c.y - s * 0.5f, s, s});
}

// Keeps the coin plate wrapped around the icon and the number as the number's width changes.
class CoinPlateFit : public engine::Component {
public:
    engine::Ref<engine::RectTransform> plate;
    engine::Ref<engine::Text> number;
    float extra = 0;  // padding, gap and icon
    void LateUpdate() override {
        // Both references are looked up each frame, and the fit is skipped while either one yields
        // null.
        if (!plate.Get() || !number.Get()) return;
        // Laying the chain out costs more than the rest of the HUD's frame: refit only when the
        // number's rect (its text fits it), the plate's or the screen changed since the last fit.
        const engine::RectTransform* rect = number->GetRectTransform();
        const engine::Input& in = GetEngine().GetInput();
        // The values follow the declaration order of Fitted, because this is aggregate
        // initialisation.
        const Fitted now{rect->SizeDelta(), rect->AnchorMin(), rect->AnchorMax(), plate->SizeDelta(),
                         {static_cast<float>(in.ScreenWidth()), static_cast<float>(in.ScreenHeight())}};
        if (fitted && *fitted == now) return;
        plate->SetWidth(rect->Size().x + extra);
        // The snapshot was taken before SetWidth, so its plate size is replaced with the one just
        // set. With the old size kept, the next frame would see a difference and fit again for
        // nothing.
        fitted = now;
        fitted->plateSize = plate->SizeDelta();
    }

private:
    struct Fitted {
        Vec2 numberSize, numberAnchorMin, numberAnchorMax, plateSize, screen;
        bool operator==(const Fitted&) const = default;
    };
    // Empty until the first fit, so the first LateUpdate with both references set always lays the
    // plate out.
    std::optional<Fitted> fitted;
};

// Must be called with i rising from 0: the ball and its lost marker are appended to two lists, and
// slot i is found at index i in both only because of that order.
engine::GameObject* BuildBallSlot(engine::GameObject& row, int i, UIInGameManager& hud) {
    // With 24 units of padding the three slots start at 24, 116 and 208.
    engine::RectTransform* slot = ui_style::CreateElement(row, "Slot" + std::to_string(i), AnchorPreset::Left,
                                                          {24 + SLOT_SPACING * static_cast<float>(i), 0},
                                                          {SLOT_SIZE, SLOT_SIZE});
    engine::RectTransform* hole = ui_style::CreateElement(*slot->Object(), "Socket", AnchorPreset::Stretch, {0, 0}, {-8, -8});
    auto* socket = hole->Object()->AddComponent<engine::Image>();
    socket->SetShape(engine::ImageShape::Circle);
    socket->SetColor(Color::Hex(0x0E1A33, 0.55f));
    socket->SetRaycastTarget(false);

    engine::RectTransform* ball = ui_style::CreateElement(*slot->Object(), "Ball", AnchorPreset::Stretch, {0, 0}, {0, 0});
    auto* ballImage = ball->Object()->AddComponent<engine::Image>();
    ballImage->SetStillCustomDraw(DrawBallMarker);
    ballImage->SetRaycastTarget(false);

    engine::RectTransform* lost = ui_style::CreateElement(*slot->Object(), "Lost", AnchorPreset::Stretch, {0, 0}, {0, 0});
    auto* lostImage = lost->Object()->AddComponent<engine::Image>();
    lostImage->SetStillCustomDraw(DrawLostMarker);
    lostImage->SetRaycastTarget(false);
    // A slot starts as an available ball. The lost marker covers the same area and waits inactive.
    lost->Object()->SetActive(false);

    hud.pointsObj.emplace_back(ball->Object());
    hud.heartsFail.emplace_back(lost->Object());
    return slot->Object();
}

void BuildTopBar(engine::GameObject& root, UIInGameManager& hud) {
    engine::RectTransform* bar = ui_style::CreateElement(root, "TopBar", AnchorPreset::Top, {0, 0}, {0, 180});
    // Anchored to both top corners, so the width of 0 set below is the difference from the
    // parent's width: the bar spans the whole root and is 180 high.
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({0, 180});
    bar->Object()->AddComponent<engine::CanvasGroup>();
    hud.uiInGameContent = bar;

    // The click handler holds a Ref rather than the raw pointer and checks it on each click, so a
    // click does nothing once the Ref yields null.
    engine::Ref<UIInGameManager> hudRef(&hud);
    engine::Button* pause = ui_style::CreateIconButton(*bar->Object(), "BtnPause", engine::ui_icons::Pause,
                                                       ui_style::ButtonStyle::Secondary, AnchorPreset::TopLeft,
                                                       {BAR_MARGIN, -BAR_MARGIN + 6}, 112);
    pause->onClick.Add([hudRef] {
        if (auto* h = hudRef.Get()) h->OnBtnPauseClick();
    });

    // The ball row: three sockets on a dark pill, the first lost ball on the left.
    const float rowWidth = 48 + SLOT_SPACING * 2 + SLOT_SIZE;
    // The row starts right of the pause button: margin 36, button 112 and a gap of 28 make 176.
    engine::RectTransform* row = ui_style::CreateElement(*bar->Object(), "BallRow", AnchorPreset::TopLeft,
                                                         {BAR_MARGIN + 112 + 28, -BAR_MARGIN - 2}, {rowWidth, 104});
    auto* pill = row->Object()->AddComponent<engine::Image>();
    // Half the height of 104, which turns the ends into half circles.
    pill->SetRoundedRect(52);
    pill->SetColor(ui_style::PLATE);
    pill->SetBorder(Color{1, 1, 1, 0.18f}, 3);
    pill->SetRaycastTarget(false);
    for (int i = 0; i < 3; ++i) BuildBallSlot(*row->Object(), i, hud);

    // The coin counter: the number grows to the left and the icon keeps 30 units from it.
    engine::RectTransform* plate = ui_style::CreateElement(*bar->Object(), "CoinPlate", AnchorPreset::TopRight,
                                                           {-BAR_MARGIN, -BAR_MARGIN - 2}, {260, 104});
    auto* plateImage = plate->Object()->AddComponent<engine::Image>();
    plateImage->SetRoundedRect(52);
    plateImage->SetColor(ui_style::PLATE);
    plateImage->SetBorder(Color{1, 1, 1, 0.18f}, 3);
    plateImage->SetRaycastTarget(false);
    auto [number, icon] = hud_detail::CoinCounter(*plate->Object(), AnchorPreset::Right, {-34, 0});
    hud.coinNumTxt = number;
    hud.coinIcon = icon;
    auto* fit = plate->Object()->AddComponent<CoinPlateFit>();
    fit->plate = plate;
    fit->number = number;
    // Right padding 34, gap 30, icon 72 and left padding 22 make 158, so a number 100 wide gives a
    // plate of 258. The 34 must match the offset passed to CoinCounter above.
    fit->extra = 34 + 30 + COIN_ICON_SIZE + 22;
}

void BuildBanner(engine::GameObject& root, UIInGameManager& hud) {
    engine::RectTransform* rect = ui_style::CreateElement(root, "Message", AnchorPreset::Center, {0, 150}, {0, 190});
    rect->SetAnchors({0, 0.5f}, {1, 0.5f});
    rect->SetSizeDelta({0, 190});
    auto* banner = rect->Object()->AddComponent<UIMessagePopup>();

    engine::RectTransform* ribbon = ui_style::CreateElement(*rect->Object(), "Background", AnchorPreset::Stretch, {0, 0}, {0, 0});
    auto* bg = ribbon->Object()->AddComponent<engine::Image>();
    bg->SetColor(ui_style::SECONDARY);
    bg->SetShadow(ui_style::SHADOW, {0, 12}, 24);
    bg->SetRaycastTarget(false);
    // Light edges above and below the colour band.
    for (float y : {0.0f, 1.0f}) {
        engine::RectTransform* edge = ui_style::CreateElement(*ribbon->Object(), y == 0 ? "EdgeBottom" : "EdgeTop",
                                                              AnchorPreset::Stretch, {0, 0}, {0, 0});
        edge->SetAnchors({0, y}, {1, y});
        edge->SetPivot({0.5f, y});
        edge->SetSizeDelta({0, 10});
        auto* e = edge->Object()->AddComponent<engine::Image>();
        e->SetColor(Color{1, 1, 1, 0.85f});
        e->SetRaycastTarget(false);
    }
    // A sheen over the upper half, whatever colour the moment gives the band.
    engine::RectTransform* shine = ui_style::CreateElement(*ribbon->Object(), "Shine", AnchorPreset::Stretch, {0, 0}, {0, 0});
    shine->SetAnchors({0, 0.5f}, {1, 1});
    shine->SetSizeDelta({0, 0});
    auto* sheen = shine->Object()->AddComponent<engine::Image>();
    sheen->SetColor(Color{1, 1, 1, 0.16f});
    sheen->SetGradientBottom(Color{1, 1, 1});
    sheen->SetRaycastTarget(false);
    // A sibling created after the ribbon, so the text is drawn over the band, its edges and its
    // sheen.
    engine::Text* text = ui_style::CreateLabel(*rect->Object(), "Text", "", 84, AnchorPreset::Stretch, {0, 0}, {0, 0});
    text->SetOutline(ui_style::TEXT_OUTLINE, 6);
    banner->messTxt = text;
    banner->background = bg;
    banner->colors = {ui_style::PRIMARY, ui_style::CANCEL, ui_style::SECONDARY};
    rect->Object()->SetActive(false);
    hud.uIMessage = banner;
}

}  // namespace

std::pair<engine::Text*, engine::RectTransform*> hud_detail::CoinCounter(engine::GameObject& plate, AnchorPreset anchor,
                                                                         Vec2 position) {
    // The group has no size, so its right edge is the position itself and both children are placed
    // from that one point.
    engine::RectTransform* group = ui_style::CreateElement(plate, "CoinGroup", anchor, position, {0, 0});
    engine::Text* number = ui_style::CreateLabel(*group->Object(), "CoinText", "0", ui_style::HUD_NUMBER_SIZE,
                                                 AnchorPreset::Right, {0, 2}, {60, 80}, true);
    // The start offset fits the number's first width: 60 + 30 = 90. For a wider number the icon
    // has to be moved further left.
    engine::RectTransform* icon = ui_style::CreateElement(*group->Object(), "CoinIcon", AnchorPreset::Right, {-90, 0},
                                                          {COIN_ICON_SIZE, COIN_ICON_SIZE});
    auto* coin = icon->Object()->AddComponent<engine::Image>();
    coin->SetStillCustomDraw(engine::ui_icons::Coin);
    coin->SetRaycastTarget(false);
    return {number, icon};
}

MainGameHud BuildMainGameHud(engine::Scene& scene) {
    engine::EventSystem::Ensure(scene.GetEngine());
    engine::Canvas* canvas = ui_style::CreateCanvas(scene, "Canvas", HUD_CANVAS_ORDER);
    engine::RectTransform* rootRect = ui_style::CreateElement(*canvas->Object(), "UIInGame", AnchorPreset::Stretch, {0, 0}, {0, 0});
    engine::GameObject* root = rootRect->Object();
    auto* hud = root->AddComponent<UIInGameManager>();

    // The aim-cancel zones live in the canvas so they hit-test like the rest of the interface.
    ui_style::CreateElement(*root, "PauseTrajectory", AnchorPreset::Stretch, {0, 0}, {0, 0});
    // Found again by the name given one line above. The result is used without a null check, so
    // the two strings must stay equal.
    hud->uIPauseTrajectory = root->FindChild("PauseTrajectory")->AddComponent<UIPauseTrajectory>();

    BuildTopBar(*root, *hud);
    engine::Image* fade = ui_style::CreateDim(*root, "FadeScreen", FADE_COLOR);
    fade->Object()->SetActive(false);
    hud->fadeScreen = fade;
    BuildBanner(*root, *hud);

    MainGameHud built;
    built.hud = hud;
    // Built last under the root, so the popups lie over everything else there, the banner
    // included.
    built.saveMeButton = hud_detail::BuildPopups(*root, *hud);
    hud->loadingScreen = CreateLoadingScreen(scene);
    return built;
}

}  // namespace game
