// The five popups of the play scene, authored in code.
#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_icons.h"
#include "engine/ui/ui_style.h"
#include "game/ingame_ui/ui_in_game_manager.h"
#include "game/ingame_ui/ui_popup_lose.h"
#include "game/ingame_ui/ui_popup_pause.h"
#include "game/ingame_ui/ui_popup_retrieve_life.h"
#include "game/ingame_ui/ui_popup_win.h"
#include "game/ingame_ui/ui_popup_win_lose.h"
#include "game/scenes/main_game_hud.h"

namespace game::hud_detail {

namespace {

using engine::AnchorPreset;
using engine::Color;
using engine::Vec2;
namespace ui_style = engine::ui_style;
using Style = ui_style::ButtonStyle;

// The end buttons sit at -130 and 130 from the middle, so this width leaves 110 between them.
constexpr float ROUND_BUTTON = 150;

// A firework seen over the popup: bursts of sparks that fly out, sag and fade, again and
// again in changing colours while its object is active.
class FireworkBurst : public engine::Graphic {
public:
    // Sparks are decoration, so they must not catch clicks meant for the buttons beneath them.
    FireworkBurst() { raycastTarget = false; }
    // Start index into the palette, so that neighbouring fireworks differ in colour. It must not
    // be negative, since it goes into a remainder used as an array index.
    int seed = 0;

    // Every activation restarts the clock, so a firework begins with its first burst however long
    // it was hidden.
    void OnEnable() override { startTime = GetEngine().Time().time; }

    void DrawGraphic(engine::DrawList& list, const engine::Rect& local, const engine::UiDrawContext& context) override {
        // A burst starts every 1.7 and lives 1.25, which leaves a dark pause of 0.45 before the
        // next one.
        constexpr double PERIOD = 1.7;
        constexpr float LIFE = 1.25f;
        constexpr int SPARKS = 26;
        static constexpr Color PALETTE[] = {Color::Hex(0xFFD54A), Color::Hex(0xFF5FA2), Color::Hex(0x55DDFF),
                                            Color::Hex(0x8CFF6B), Color::Hex(0xFF8A3D)};
        // The popup and the course beneath hold still while the sparks fly: only they are drawn again.
        list.MarkOverlay();
        // Kept in double until the finished bursts are subtracted, so the motion stays smooth when
        // the clock has run for long.
        const double t = context.time - startTime;
        if (t < 0) return;
        // The count of finished periods numbers the burst, and the rest becomes its progress from
        // 0 to 1. At t = 4.0 the burst is 2 and p = (4.0 - 3.4) / 1.25 = 0.48. At t = 3.0 p is
        // 1.04, which falls in the pause, and nothing is drawn.
        const int burst = static_cast<int>(t / PERIOD);
        const float p = static_cast<float>(t - burst * PERIOD) / LIFE;
        if (p > 1) return;
        const Color c = PALETTE[(seed + burst) % 5];
        const Vec2 centre = local.Center();
        // Sparks end their flight at half the shorter side, so a 560-unit spot gives a reach of
        // 280, before the sag is added.
        const float reach = std::min(local.width, local.height) * 0.5f;
        const float out = 1 - (1 - p) * (1 - p) * (1 - p);  // fast, then slowing
        // Fades slowly at first: half way through, the sparks still have 75% of their opacity
        // while they have already covered 87.5% of their path.
        const float alpha = color.a * (1 - p * p);
        // A white flash marks the explosion. It shrinks to nothing over the first 15% of the
        // burst's life.
        if (p < 0.15f) list.FillCircle(centre, reach * 0.22f * (1 - p / 0.15f), Color{1, 1, 1, 0.9f * alpha});
        const float head = reach * 0.032f;
        for (int i = 0; i < SPARKS; ++i) {
            // Sparks are spread evenly, about 13.8 degrees apart. Each burst turns the ring by 0,
            // 0.37 or 0.74 of that step in rotation, so successive bursts don't repeat the same
            // rays.
            const float a = (static_cast<float>(i) + 0.37f * static_cast<float>(burst % 3)) * 6.2831853f / SPARKS;
            // Long and short rays alternate. SPARKS has to stay even, or two long rays would meet
            // where the ring closes.
            const float length = (i % 2 == 0) ? 1.0f : 0.78f;
            const Vec2 dir{std::cos(a), std::sin(a)};
            // The fall grows with the square of the progress, as under gravity. Positive y points
            // down in drawing coordinates.
            const Vec2 sag{0, reach * 0.35f * p * p};
            const Vec2 tip = centre + dir * (reach * length * out) + sag;
            // The tail lies at 72% of the way out but takes only 60% of the sag, so the trails
            // tilt downwards as the sparks fall.
            const Vec2 tail = centre + dir * (reach * length * out * 0.72f) + sag * 0.6f;
            // The trail stops under the spark's head rather than running beneath all of it.
            const Vec2 line[2] = {tail, tip - dir * (head * 0.6f)};
            list.StrokePolyline(line, reach * 0.035f, c.WithAlpha(alpha * 0.8f));
            SparkHead(list, tip, head, ui_style::Lighter(c, 0.5f).WithAlpha(alpha));
        }
    }

private:
    // A small round dot as a polygon of few sides (half a pixel from round at most, which its
    // soft rim and its speed hide): 78 of them a frame cost less than true circles.
    static void SparkHead(engine::DrawList& list, Vec2 centre, float radius, Color color) {
        const float radiusPx = radius * list.Transform().UniformScale();
        // A polygon of n sides departs from its circle by radius * (1 - cos(pi / n)), and this
        // solves for n at half a pixel. A radius of 9 pixels gives 9.4, rounded up to 10. The
        // lower bound of 1 on the radius keeps the argument of acos in range for tiny or zero
        // sizes, and the upper limit of 16 is the size of the points array.
        const int sides = std::clamp(static_cast<int>(std::ceil(3.14159265f / std::acos(1 - 0.5f / std::max(radiusPx, 1.0f)))), 6, 16);
        const float n = static_cast<float>(sides);
        // Corners placed on the circle itself would make the dot too small. This radius gives the
        // polygon the circle's area: with 10 sides it is about 3.4% larger.
        const float equalArea = radius * std::sqrt(2 * 3.14159265f / (n * std::sin(2 * 3.14159265f / n)));
        Vec2 points[16];
        for (int k = 0; k < sides; ++k) {
            const float a = static_cast<float>(k) * 6.2831853f / n;
            points[k] = centre + Vec2{std::cos(a), std::sin(a)} * equalArea;
        }
        // Only the first `sides` entries were filled, so the span ends there.
        list.FillConvexPolygon(std::span<const Vec2>(points, static_cast<size_t>(sides)), color);
    }

    double startTime = 0;
};

// The full-screen holder of one popup. Dim, panel and extras all hang below it, so a single
// SetActive shows or hides the whole popup.
engine::GameObject* PopupRoot(engine::GameObject& root, const std::string& name) {
    engine::RectTransform* rect = ui_style::CreateElement(root, name, AnchorPreset::Stretch, {0, 0}, {0, 0});
    rect->Object()->AddComponent<engine::CanvasGroup>();
    return rect->Object();
}

// The coloured title band across the top edge of a panel.
engine::Text* Ribbon(engine::GameObject& panel, const std::string& title, Color color, float width) {
    engine::RectTransform* rect = ui_style::CreateElement(panel, "Ribbon", AnchorPreset::Top, {0, 62}, {width, 136});
    auto* band = rect->Object()->AddComponent<engine::Image>();
    band->SetRoundedRect(44);
    // Gradient, bottom colour and shadow all derive from the one colour passed in, so a caller
    // picks a single colour per popup.
    band->SetColor(ui_style::Lighter(color, 0.2f));
    band->SetGradientBottom(color);
    band->SetShadow(ui_style::Darker(color, 0.4f), {0, 10}, 0);
    band->SetBorder(Color{1, 1, 1, 0.35f}, 4);
    band->SetRaycastTarget(false);
    // The win-or-lose popup keeps this label to have its title at hand, while the other callers
    // drop it because their title is fixed.
    return ui_style::CreateLabel(*rect->Object(), "Title", title, ui_style::TITLE_SIZE, AnchorPreset::Stretch, {0, 4}, {0, 0});
}

/// The coin total on an inset plate: the number grows to the left, the icon keeps 30 units from it.
std::pair<engine::Text*, engine::RectTransform*> CoinRow(engine::GameObject& panel, float y) {
    engine::RectTransform* plate = ui_style::CreateElement(panel, "CoinPlate", AnchorPreset::Top, {0, y}, {420, 104});
    auto* plateImage = plate->Object()->AddComponent<engine::Image>();
    plateImage->SetRoundedRect(52);
    plateImage->SetColor(ui_style::PLATE);
    plateImage->SetRaycastTarget(false);
    // This plate has a fixed width and no CoinPlateFit. The number's right edge lies 320 from the
    // plate's left end, and gap and icon take 102 of that, so a number up to 218 wide fits.
    return CoinCounter(*plate->Object(), AnchorPreset::Center, {110, 0});
}

engine::Text* LevelLine(engine::GameObject& panel, float y) {
    engine::Text* text = ui_style::CreateLabel(panel, "LevelText", "", ui_style::HUD_NUMBER_SIZE, AnchorPreset::Top, {0, y}, {400, 80});
    text->SetColor(ui_style::COIN);
    return text;
}

/// Three star sockets; returns the lit star of each (inactive until won).
std::vector<engine::Ref<engine::GameObject>> StarRow(engine::GameObject& panel, float y, bool withLitStars) {
    std::vector<engine::Ref<engine::GameObject>> lit;
    // The middle star is larger and sits 32 units higher than its neighbours, which gives the row
    // its arch.
    const float xs[3] = {-215, 0, 215}, ys[3] = {-26, 6, -26}, sizes[3] = {170, 210, 170};
    for (int i = 0; i < 3; ++i) {
        engine::RectTransform* slot = ui_style::CreateElement(panel, "StarSlot" + std::to_string(i), AnchorPreset::Top,
                                                              {xs[i], y + ys[i]}, {sizes[i], sizes[i]});
        auto* empty = slot->Object()->AddComponent<engine::Image>();
        empty->SetStillCustomDraw([](engine::DrawList& l, engine::Rect r) { engine::ui_icons::Star(l, r, false); });
        empty->SetRaycastTarget(false);
        // Without lit stars only the empty sockets are built and the returned list stays empty.
        if (!withLitStars) continue;
        engine::RectTransform* star = ui_style::CreateElement(*slot->Object(), "Star", AnchorPreset::Stretch, {0, 0}, {0, 0});
        auto* image = star->Object()->AddComponent<engine::Image>();
        image->SetStillCustomDraw([](engine::DrawList& l, engine::Rect r) { engine::ui_icons::Star(l, r, true); });
        image->SetRaycastTarget(false);
        star->Object()->SetActive(false);
        // Appended from left to right, so index 0 is the left star.
        lit.emplace_back(star->Object());
    }
    return lit;
}

/// An icon before a wide button's label, the label moved over to make room.
void AddLeadingIcon(engine::Button& button, engine::Image::CustomDraw icon) {
    engine::RectTransform* mark = ui_style::CreateElement(*button.Object(), "Icon", AnchorPreset::Left, {26, 0}, {64, 64});
    auto* markImage = mark->Object()->AddComponent<engine::Image>();
    markImage->SetStillCustomDraw(std::move(icon));
    markImage->SetRaycastTarget(false);
    // Depends on the button's text child being named "Label". Without such a child the icon is
    // still added and nothing is moved.
    if (auto* label = button.Object()->FindChild("Label")) label->GetComponent<engine::RectTransform>()->SetAnchoredPosition({36, 0});
}

// Popup is deduced from both the pointer and the handler, so the handler must be declared in that
// very class: one inherited from a base class makes the two deductions differ and the call fails
// to compile.
template <typename Popup>
void OnClick(engine::Button* button, Popup* popup, void (Popup::*handler)()) {
    // The closure looks the popup up through a Ref on each click and does nothing when that yields
    // null.
    engine::Ref<Popup> ref(popup);
    button->onClick.Add([ref, handler] {
        if (Popup* p = ref.Get()) (p->*handler)();
    });
}

/// The popup's two end-of-level buttons under its panel: level select (blue) and restart (green).
template <typename Popup>
void EndButtons(engine::GameObject& panel, Popup* popup, const std::string& prefix) {
    // The prefix keeps the names apart between popups: "Win" gives BtnWinLevelSelect and "WinLose"
    // gives BtnWinLoseLevelSelect. Scripts click by these names, so a changed prefix breaks them.
    engine::Button* levels = ui_style::CreateIconButton(panel, "Btn" + prefix + "LevelSelect", engine::ui_icons::Home,
                                                        Style::Secondary, AnchorPreset::Bottom, {-130, -50}, ROUND_BUTTON);
    OnClick(levels, popup, &Popup::OnBtnLevelSelectClick);
    engine::Button* restart = ui_style::CreateIconButton(panel, "Btn" + prefix + "Restart", engine::ui_icons::Restart,
                                                         Style::Primary, AnchorPreset::Bottom, {130, -50}, ROUND_BUTTON);
    OnClick(restart, popup, &Popup::OnBtnRestartClick);
}

/// What the win and lose popups share: dim, panel with its title band, level line, star row,
/// coin plate and the two end buttons. `overPanel` adds what is drawn in front of the panel.
template <typename Popup>
Popup* BuildEndPopup(engine::GameObject& root, const std::string& prefix, const std::string& title, Color colour,
                     bool litStars, const std::function<void(engine::GameObject&, Popup&)>& overPanel) {
    engine::GameObject* object = PopupRoot(root, "UIPopup" + prefix);
    auto* popup = object->AddComponent<Popup>();
    // Created before the panel, so it darkens the scene behind the panel and not the panel itself.
    popup->dim = ui_style::CreateDim(*object, "Dim");
    engine::Image* panel = ui_style::CreatePanel(*object, "Panel", AnchorPreset::Center, {0, -20}, {900, 700});
    engine::GameObject& p = *panel->Object();
    Ribbon(p, title, colour, 760);
    popup->levelTxt = LevelLine(p, -96);
    auto stars = StarRow(p, -190, litStars);
    // Checked at compile time: a popup class with a `stars` member receives the lit stars, and one
    // without it still compiles and the list is dropped.
    if constexpr (requires { popup->stars; }) popup->stars = std::move(stars);
    auto [number, icon] = CoinRow(p, -440);
    popup->coinNumTxt = number;
    popup->coinIcon = icon;
    EndButtons(p, popup, prefix);
    popup->panel = panel->GetRectTransform();
    // Runs after the panel exists and gets the popup's root, so what it adds there becomes a later
    // sibling, in front of the panel. An empty function is skipped, since calling it would throw.
    if (overPanel) overPanel(*object, *popup);
    // Hidden last, when all of the popup's fields are set.
    object->SetActive(false);
    return popup;
}

void BuildWinPopup(engine::GameObject& root, UIInGameManager& hud) {
    hud.uIPopupWin = BuildEndPopup<UIPopupWin>(
        root, "Win", "Level Complete!", ui_style::PRIMARY, true, [](engine::GameObject& object, UIPopupWin& popup) {
            engine::RectTransform* shows = ui_style::CreateElement(object, "Fireworks", AnchorPreset::Stretch, {0, 0}, {0, 0});
            // Offsets from the popup's centre. The outer two lie beyond the panel's sides at 450,
            // but with a reach of 280 their sparks still fly across its edges.
            const Vec2 spots[3] = {{-560, 200}, {560, 240}, {-40, 400}};
            for (int i = 0; i < 3; ++i) {
                engine::RectTransform* spot = ui_style::CreateElement(*shows->Object(), "Firework" + std::to_string(i),
                                                                      AnchorPreset::Center, spots[i], {560, 560});
                // Seeds 0, 2 and 4 start the three fireworks on different palette entries, and
                // they stay different as long as their bursts count in step.
                spot->Object()->AddComponent<FireworkBurst>()->seed = i * 2;
                spot->Object()->SetActive(false);
                popup.fireworks.emplace_back(spot->Object());
            }
        });
}

void BuildLosePopup(engine::GameObject& root, UIInGameManager& hud) {
    // No lit stars and no extras in front: the lose popup shows the three empty sockets only.
    hud.uIPopupLose = BuildEndPopup<UIPopupLose>(root, "Lose", "Level Failed", ui_style::CANCEL, false, {});
}

void BuildWinLosePopup(engine::GameObject& root, UIInGameManager& hud) {
    engine::GameObject* object = PopupRoot(root, "UIPopupWinLose");
    auto* popup = object->AddComponent<UIPopupWinLose>();
    ui_style::CreateDim(*object, "Dim");
    engine::Image* panel = ui_style::CreatePanel(*object, "Panel", AnchorPreset::Center, {0, 0}, {760, 460});
    // "Win" is just the starting text. The label is handed to the popup as popupTitle, so the same
    // panel can carry another title.
    popup->popupTitle = Ribbon(*panel->Object(), "Win", ui_style::SECONDARY, 520);
    EndButtons(*panel->Object(), popup, "WinLose");
    popup->panel = panel->GetRectTransform();
    object->SetActive(false);
    hud.popupWinLose = popup;
}

void BuildPausePopup(engine::GameObject& root, UIInGameManager& hud) {
    engine::GameObject* object = PopupRoot(root, "UIPopupPause");
    auto* popup = object->AddComponent<UIPopupPause>();
    ui_style::CreateDim(*object, "Dim");
    engine::Image* panel = ui_style::CreatePanel(*object, "Panel", AnchorPreset::Center, {0, -10}, {720, 560});
    engine::GameObject& p = *panel->Object();
    Ribbon(p, "Paused", ui_style::SECONDARY, 480);
    engine::Button* resume = ui_style::CreateButton(p, "BtnResume", "Resume", Style::Primary, AnchorPreset::Center,
                                                    {0, 40}, {460, 130});
    AddLeadingIcon(*resume, engine::ui_icons::Play);
    OnClick(resume, popup, &UIPopupPause::OnBtnResumeClick);
    // The centres of the two buttons are 170 apart and each is 130 high, which leaves 40 between
    // them.
    engine::Button* levels = ui_style::CreateButton(p, "BtnPauseLevelSelect", "Levels", Style::Secondary,
                                                    AnchorPreset::Center, {0, -130}, {460, 130});
    AddLeadingIcon(*levels, engine::ui_icons::Home);
    OnClick(levels, popup, &UIPopupPause::OnBtnLevelSelectClick);
    popup->panel = panel->GetRectTransform();
    object->SetActive(false);
    hud.popupPause = popup;
}

// Returns the watch button without a click handler, as only the close button is wired here.
// BuildMainGameHud passes it on to its caller as saveMeButton.
engine::GameObject* BuildRetrieveLifePopup(engine::GameObject& root, UIInGameManager& hud) {
    engine::GameObject* object = PopupRoot(root, "UIPopupRetrieveLife");
    auto* popup = object->AddComponent<UIPopupRetrieveLife>();
    // Fully transparent at first, unlike the default dim of the other popups. The popup gets the
    // image as `bg`.
    engine::Image* bg = ui_style::CreateDim(*object, "Bg", Color{0, 0, 0, 0});
    popup->bg = bg;

    engine::Image* panel = ui_style::CreatePanel(*object, "Content", AnchorPreset::Center, {0, 0}, {860, 640});
    engine::GameObject& p = *panel->Object();
    Ribbon(p, "Out of balls!", Color::Hex(0xF39A2B), 640);
    ui_style::CreateLabel(p, "Body", "Watch a video for one more ball", ui_style::BODY_SIZE, AnchorPreset::Top,
                          {0, -110}, {780, 60});
    engine::RectTransform* ball = ui_style::CreateElement(p, "ExtraBall", AnchorPreset::Center, {-40, 20}, {170, 170});
    auto* ballImage = ball->Object()->AddComponent<engine::Image>();
    // The same stack of discs as the ball row's marker, larger and without dimples. The white
    // disc's 0.76 plus its shift of 0.13 stays below the grey disc's 0.9, so the outline remains
    // visible. Only the width sets the radius, which relies on the square element.
    ballImage->SetStillCustomDraw([](engine::DrawList& list, engine::Rect r) {
        const Vec2 c = r.Center();
        const float radius = r.width * 0.46f;
        list.FillCircle(c + Vec2{0, radius * 0.1f}, radius, Color{0.05f, 0.08f, 0.15f, 0.3f});
        list.FillCircle(c, radius, Color::Hex(0x1B2838));
        list.FillCircle(c, radius * 0.9f, Color::Hex(0xDCE4EE));
        list.FillCircle(c + Vec2{-radius * 0.08f, -radius * 0.1f}, radius * 0.76f, Color::Hex(0xFFFFFF));
        list.FillEllipse(c + Vec2{-radius * 0.34f, -radius * 0.38f}, {radius * 0.22f, radius * 0.13f}, Color{1, 1, 1, 0.9f});
    });
    ballImage->SetRaycastTarget(false);
    engine::Text* plus = ui_style::CreateLabel(p, "PlusOne", "+1", ui_style::TITLE_SIZE, AnchorPreset::Center, {110, 20}, {140, 100});
    plus->SetColor(ui_style::COIN);

    engine::Button* watch = ui_style::CreateButton(p, "BtnWatchVideo", "Watch video", Style::Primary, AnchorPreset::Bottom,
                                                   {0, 70}, {480, 130});
    AddLeadingIcon(*watch, engine::ui_icons::Play);  // a video follows

    engine::Button* close = ui_style::CreateIconButton(p, "BtnRetrieveClose", engine::ui_icons::Close, Style::Cancel,
                                                       AnchorPreset::TopRight, {36, 36}, 112);
    OnClick(close, popup, &UIPopupRetrieveLife::OnCloseBtnClick);
    popup->popupContent = panel->GetRectTransform();
    object->SetActive(false);
    hud.uIPopupRetrieveLife = popup;
    return watch->Object();
}

}  // namespace

// Each call sets its own popup field of `hud` and leaves the popup inactive. The extra-ball offer
// comes last, so it is the front sibling among the five.
engine::GameObject* BuildPopups(engine::GameObject& root, UIInGameManager& hud) {
    BuildWinPopup(root, hud);
    BuildLosePopup(root, hud);
    BuildWinLosePopup(root, hud);
    BuildPausePopup(root, hud);
    return BuildRetrieveLifePopup(root, hud);
}

}  // namespace game::hud_detail
