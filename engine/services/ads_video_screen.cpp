/*
 * Pumps the ads service every frame and mirrors the local service's state in an overlay. The
 * overlay is built once, as soon as both a local service and an owning object are there, whichever
 * of SetService and Awake comes first. Update pumps and then refreshes the overlay from the
 * service, which alone holds the playing state. The skip button and the automation hook only ask
 * the service to finish; they never hide the screen themselves.
 */
#include "engine/services/ads_video_screen.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/automation.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/services/ads_local.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_style.h"

namespace engine {
namespace {

// The "video": a ball looping over sunset hills to a flag, drawn in the screen's frame
// (origin top-left, y down) at `t` seconds into the video.
void DrawVideoScene(DrawList& list, const Rect& r, float t) {
    // Everything is a fraction of the rectangle, so the scene scales with it. Radii use the height
    // alone, which keeps circles round at any aspect ratio.
    const float w = r.width, h = r.height;
    list.FillRectGradient(r, Color::Hex(0xFF8A5B), Color::Hex(0xFFE1A0));
    list.FillCircle({r.x + w * 0.72f, r.y + h * 0.34f}, h * 0.11f, Color::Hex(0xFFF4C2, 0.55f));
    list.FillCircle({r.x + w * 0.72f, r.y + h * 0.34f}, h * 0.08f, Color::Hex(0xFFF4C2));
    // Draws one ridge as a polygon: 49 points along a sine wave, then the two bottom corners to
    // close it. With base 0.62 and amp 0.05 the ridge stays between 0.57 and 0.67 of the height
    // from the top. A positive drift moves the wave left, a negative one right.
    auto hills = [&](float base, float amp, float freq, float drift, Color c) {
        std::vector<Vec2> pts;
        const int n = 48;
        for (int i = 0; i <= n; ++i) {
            const float x = r.x + w * i / n;
            pts.push_back({x, r.y + h * (base + amp * std::sin(i * freq + t * drift))});
        }
        pts.push_back({r.x + w, r.y + h});
        pts.push_back({r.x, r.y + h});
        list.FillPolygon(pts, c);
    };
    // The far ridge goes first, so the nearer one covers its lower part.
    hills(0.62f, 0.05f, 0.23f, 0.25f, Color::Hex(0xC9785A));
    hills(0.74f, 0.035f, 0.17f, -0.4f, Color::Hex(0x5FB34A));

    const float ground = r.y + h * 0.78f;
    const Vec2 flagFoot{r.x + w * 0.86f, ground};
    // From foot to top; y grows downward, so the height is subtracted.
    const Vec2 pole[2] = {flagFoot, flagFoot - Vec2{0, h * 0.22f}};
    list.StrokePolyline(pole, h * 0.008f, Color::Hex(0xFFFFFF));
    const float wave = std::sin(t * 6) * h * 0.01f;
    const Vec2 flag[3] = {pole[1], pole[1] + Vec2{w * 0.06f, h * 0.035f + wave}, pole[1] + Vec2{0, h * 0.07f}};
    list.FillConvexPolygon(flag, Color::Hex(0xE8504A));

    // One hop takes 1.6 seconds. At t = 2.4 the phase is 0.5, so the ball is at 0.48 of the width
    // and at the top of its arc; at the end of a hop it nears 0.84, just short of the flag at
    // 0.86.
    const float phase = std::fmod(t / 1.6f, 1.0f);
    const Vec2 ball{r.x + w * (0.12f + 0.72f * phase), ground - h * 0.42f * std::sin(phase * PI) - h * 0.02f};
    // The shadow follows the ball's x but stays on the ground.
    list.FillEllipse(Vec2{ball.x, ground}, Vec2{h * 0.025f, h * 0.006f}, Color{0, 0, 0, 0.18f});
    // The slightly larger dark disc shows as an outline around the white one.
    list.FillCircle(ball, h * 0.022f, Color::Hex(0x1B2838));
    list.FillCircle(ball, h * 0.018f, Color::Hex(0xFFFFFF));
}

}  // namespace

// For a service of another type the cast gives null: it is still pumped, but no video is drawn.
// The service is not owned here.
void AdsVideoScreen::SetService(IRewardedAds* ads) {
    service = ads;
    local = dynamic_cast<LocalRewardedAds*>(ads);
    if (local && Object() && !built) Build();
}

void AdsVideoScreen::Awake() {
    // Covers a service set before the object was ready; the built flag prevents a second overlay.
    if (local && !built) Build();
    if (auto* automation = GetEngine().GetService<Automation>()) {
        LifeToken life = Life();
        // The hook can be called after this component is gone, so the life token is checked before
        // anything is read through this.
        automation->finishAd = [this, life](bool completed) {
            return life->alive && local && local->FinishVideo(completed);
        };
    }
}

void AdsVideoScreen::OnDestroy() {
    if (auto* automation = GetEngine().GetService<Automation>()) automation->finishAd = nullptr;
}

bool AdsVideoScreen::IsVideoShown() const {
    // Null before Build has run, which counts as not shown.
    GameObject* s = screen.Get();
    return s && s->ActiveSelf();
}

void AdsVideoScreen::Build() {
    built = true;
    GameObject* root = Object()->CreateChild("AdVideo");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->SetSortingOrder(SORTING_ORDER);
    screen = Ref<GameObject>(root);

    // Full screen, and it takes every press: nothing behind a video can be aimed or tapped.
    RectTransform* video = ui_style::CreateElement(*root, "AdVideoFrame", AnchorPreset::Stretch, {0, 0}, {0, 0});
    auto* picture = video->Object()->AddComponent<Image>();
    // The draw callback keeps this plain pointer, so the service must live as long as the picture
    // can be drawn.
    LocalRewardedAds* ads = local;
    picture->SetCustomDraw([ads](DrawList& list, Rect r) { DrawVideoScene(list, r, ads->VideoElapsed()); });

    RectTransform* badge = ui_style::CreateElement(*root, "AdBadge", AnchorPreset::TopLeft, {40, -40}, {300, 70});
    auto* badgeImage = badge->Object()->AddComponent<Image>();
    badgeImage->SetRoundedRect(20);
    badgeImage->SetColor(Color::Hex(0x000000, 0.35f));
    // The badge is decoration and takes no presses itself.
    badgeImage->SetRaycastTarget(false);
    ui_style::CreateLabel(*badge->Object(), "AdBadgeText", "Sponsored", 34, AnchorPreset::Stretch, {0, 0}, {0, 0});

    ui_style::CreateLabel(*root, "AdHeadline", "Tee off anywhere!", ui_style::TITLE_SIZE, AnchorPreset::Top,
                          {0, -170}, {1400, 110});
    countdown = Ref<Text>(ui_style::CreateLabel(*root, "AdCountdown", "", ui_style::BODY_SIZE, AnchorPreset::Top,
                                                {0, -270}, {900, 70}));

    RectTransform* track = ui_style::CreateElement(*root, "AdProgressTrack", AnchorPreset::Bottom, {0, 50}, {1600, 22});
    auto* trackImage = track->Object()->AddComponent<Image>();
    trackImage->SetRoundedRect(11);
    trackImage->SetColor(Color::Hex(0x000000, 0.35f));
    trackImage->SetRaycastTarget(false);
    // The bar is stretched over the whole track; progress shows through the image's fill amount,
    // not through its size.
    RectTransform* fill = ui_style::CreateElement(*track->Object(), "AdProgress", AnchorPreset::Stretch, {0, 0}, {0, 0});
    auto* fillImage = fill->Object()->AddComponent<Image>();
    fillImage->SetRoundedRect(11);
    fillImage->SetColor(ui_style::COIN);
    fillImage->SetFill(FillMethod::Horizontal);
    fillImage->SetRaycastTarget(false);
    progress = Ref<Image>(fillImage);

    Button* skip = ui_style::CreateButton(*root, "AdSkipButton", "Skip", ui_style::ButtonStyle::Secondary,
                                         AnchorPreset::TopRight, {-40, -40}, {240, 110});
    LifeToken life = Life();
    // The outcome is only queued by this press; the game hears of it at the next Pump.
    skip->onClick.Add([this, life] {
        if (life->alive && local) local->FinishVideo(false);
    });
    // Stays hidden until Refresh sees a video playing.
    root->SetActive(false);
}

void AdsVideoScreen::Update() {
    // Pumping comes first, so a video that ends in this frame is hidden in this frame, and one
    // started by an event handler appears at once.
    if (service) service->Pump(GetEngine().Time().deltaTime);
    Refresh();
}

void AdsVideoScreen::Refresh() {
    GameObject* s = screen.Get();
    if (!s || !local) return;
    const bool showing = local->IsShowingVideo();
    // Switches only on a change, so SetActive is not called every frame.
    if (s->ActiveSelf() != showing) s->SetActive(showing);
    if (!showing) return;
    const float left = local->VideoSeconds() - local->VideoElapsed();
    // Rounded up, so 4.2 seconds left reads 5 and the last second reads 1.
    if (Text* t = countdown.Get()) t->SetText("Reward in " + std::to_string(static_cast<int>(std::ceil(std::max(0.0f, left)))));
    // The service keeps the length at 0.1 seconds or more, so this cannot divide by zero; 2 of 5
    // seconds gives 0.4.
    if (Image* p = progress.Get()) p->SetFillAmount(local->VideoElapsed() / local->VideoSeconds());
}

}  // namespace engine
