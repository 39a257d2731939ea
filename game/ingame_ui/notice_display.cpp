/*
 * Shows short messages one at a time on a canvas of the display's own. Show finds or makes the
 * display, and Enqueue then lengthens a notice with the same text, begins the new one at once or
 * lets it wait. Begin fills, sizes and places the panel, Update counts frame time and moves on to
 * the next notice, and Apply turns the elapsed time into alpha. An empty current.text means that
 * nothing is showing, so an empty text is never accepted.
 */
#include "game/ingame_ui/notice_display.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/singleton.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/clear_placement.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_style.h"

namespace game {

namespace ui_style = engine::ui_style;

namespace {

constexpr float NOTICE_BOTTOM = 8;
constexpr float NOTICE_HEIGHT = 84;
// Kept from every control: past a button's lip and its shadow.
constexpr float NOTICE_MARGIN = ui_style::BUTTON_LIP + 12;
constexpr float NOTICE_SLIDE_STEP = 40;

}  // namespace

NoticeDisplay* NoticeDisplay::Instance() { return engine::SceneInstance<NoticeDisplay>::Get(); }

NoticeDisplay* NoticeDisplay::Ensure(engine::Engine& engine) {
    if (NoticeDisplay* d = Instance()) return d;
    engine::Scene* scene = engine.Scenes().ActiveScene();
    if (!scene) return nullptr;
    engine::Canvas* canvas = ui_style::CreateCanvas(*scene, "NoticeCanvas", SORTING_ORDER);
    return canvas->Object()->AddComponent<NoticeDisplay>();
}

void NoticeDisplay::Show(engine::Engine& engine, const std::string& text, float seconds) {
    if (NoticeDisplay* d = Ensure(engine)) d->Enqueue(text, seconds);
}

void NoticeDisplay::Awake() {
    engine::SceneInstance<NoticeDisplay>::Register(this);
    Build();
}

void NoticeDisplay::Build() {
    // A dark pill, along the bottom edge where it can: low and slim enough to stay clear of
    // the end popups' round buttons (their lips end 112 units up). It takes no presses, so a
    // notice never blocks the game.
    engine::RectTransform* rect = ui_style::CreateElement(*Object(), "NoticePanel", engine::AnchorPreset::Bottom,
                                                          {0, NOTICE_BOTTOM}, {900, NOTICE_HEIGHT});
    auto* bg = rect->Object()->AddComponent<engine::Image>();
    // A radius of half the height, 42 units, makes both ends full half circles.
    bg->SetRoundedRect(NOTICE_HEIGHT / 2);
    bg->SetColor(engine::Color::Hex(0x101A2C, 0.82f));
    bg->SetBorder(engine::Color{1, 1, 1, 0.18f}, 3);
    bg->SetShadow(ui_style::SHADOW, {0, 8}, 18);
    bg->SetRaycastTarget(false);
    group = engine::Ref<engine::CanvasGroup>(rect->Object()->AddComponent<engine::CanvasGroup>());
    group.Get()->SetBlocksRaycasts(false);
    label = engine::Ref<engine::Text>(ui_style::CreateLabel(*rect->Object(), "NoticeText", "", ui_style::BODY_SIZE,
                                                            engine::AnchorPreset::Center, {0, 0}, {100, 80}, true));
    rect->Object()->AddComponent<engine::StayClearOfControls>()->margin = NOTICE_MARGIN;
    panel = engine::Ref<engine::RectTransform>(rect);
    // Only the panel is switched off between notices; the object that carries this component stays
    // on, as its Update has to count the time.
    rect->Object()->SetActive(false);
}

void NoticeDisplay::Enqueue(const std::string& text, float seconds) {
    if (text.empty()) return;
    // NaN would pass through the clamp and make the end test in Update false forever, so a length
    // that is not finite becomes 1.5 seconds.
    seconds = std::isfinite(seconds) ? std::clamp(seconds, 0.3f, 30.0f) : 1.5f;
    if (current.text == text) {
        // The new length counts from now: asked for 2 seconds when 1 has passed, the notice ends
        // at 3. The max keeps a shorter request from cutting it down.
        current.seconds = std::max(current.seconds, shownFor + seconds);
        return;
    }
    for (Notice& n : waiting)
        if (n.text == text) {
            // A waiting notice has used up no time, so the longer of the two lengths is enough,
            // and it keeps its place in the queue.
            n.seconds = std::max(n.seconds, seconds);
            return;
        }
    if (!IsShowing()) Begin({text, seconds});
    else waiting.push_back({text, seconds});
}

void NoticeDisplay::Begin(Notice notice) {
    current = std::move(notice);
    shownFor = 0;
    GetEngine().GetTrace().Write("notice", {{"text", current.text}, {"seconds", current.seconds}});
    engine::RectTransform* p = panel.Get();
    if (engine::Text* t = label.Get(); t && p) {
        t->SetText(current.text);
        // The text gets 110 units of room beside it: a text 500 wide makes a panel of 610, while
        // one of 200 gets the minimum of 420.
        p->SetSizeDelta({std::max(420.0f, t->PreferredWidth() + 110), NOTICE_HEIGHT});
    }
    if (p) {
        auto* clear = p->Object()->GetComponent<engine::StayClearOfControls>();
        // It takes the first of its places that hides no control.
        if (clear) {
            // The places depend on the panel's width, so they are worked out only after the new
            // size is set.
            clear->places = Places(p->SizeDelta().x);
            clear->PlaceAnew();
        }
        p->Object()->SetActive(true);
    }
    // With shownFor at 0 this sets the alpha to 0, so the notice starts its fade from nothing.
    Apply();
}

// Along the bottom edge, sliding sideways from the middle; then the same along the top edge,
// then across the middle of the screen.
std::vector<engine::Vec2> NoticeDisplay::Places(float width) const {
    engine::RectTransform* p = panel.Get();
    engine::Canvas* canvas = p ? p->GetCanvas() : nullptr;
    if (!canvas) return {{0, NOTICE_BOTTOM}};
    const engine::Vec2 size = canvas->Size();
    // How far the panel may move from the middle and still keep 8 units from the side. A 900-wide
    // notice on a 1920-wide canvas gets 502, so x runs from 0 to 480 in steps of 40; a notice too
    // wide for the canvas gets only the middle.
    const float reach = std::max(0.0f, (size.x - width) / 2 - NOTICE_BOTTOM);
    std::vector<engine::Vec2> places;
    for (float y : {NOTICE_BOTTOM, size.y - NOTICE_HEIGHT - NOTICE_BOTTOM, (size.y - NOTICE_HEIGHT) / 2})
        for (float x = 0; x <= reach; x += NOTICE_SLIDE_STEP) {
            places.push_back({x, y});
            if (x > 0) places.push_back({-x, y});
        }
    return places;
}

void NoticeDisplay::Update() {
    if (!IsShowing()) return;
    shownFor += GetEngine().Time().deltaTime;
    if (shownFor >= current.seconds) {
        // Cleared first, so that with nothing waiting IsShowing turns false and the next Enqueue
        // begins its notice at once.
        current = {};
        if (engine::RectTransform* p = panel.Get()) p->Object()->SetActive(false);
        if (!waiting.empty()) {
            Notice next = std::move(waiting.front());
            waiting.pop_front();
            Begin(std::move(next));
        }
        return;
    }
    Apply();
}

void NoticeDisplay::Apply() {
    engine::CanvasGroup* g = group.Get();
    if (!g) return;
    // The smaller of the two ramps wins. A 1.5 second notice has alpha 0.5 at 0.1 and again at 1.4
    // seconds; the shortest, 0.3 seconds, peaks at 0.75.
    const float in = shownFor / FADE_SECONDS;
    const float out = (current.seconds - shownFor) / FADE_SECONDS;
    g->SetAlpha(engine::Clamp01(std::min(in, out)));
}

}  // namespace game
