/*
 * Builds ready-styled interface elements as small trees of child objects. Apart from the canvas,
 * each one starts from CreateElement, which makes the object and its rect, and then adds the Image
 * or Text that gives it its look. The interactive ones add their Button, Toggle or Slider to the
 * outer object last, once the graphics and rects it must point at exist. Images laid over a
 * control's outer image turn their raycast target off, so presses reach the outer one.
 */
#include "engine/ui/ui_style.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine::ui_style {
namespace {

// Each side is raised on its own, so 200 by 60 becomes 200 by 96 and a large side is left alone.
Vec2 AtLeastTouchTarget(Vec2 size) { return {std::max(size.x, MIN_TOUCH_TARGET), std::max(size.y, MIN_TOUCH_TARGET)}; }

// Face of a control: lighter at the top, the style's colour at the bottom, a darker lip below.
void StyleFace(Image& face, Color c, ImageShape shape, float radius) {
    face.SetShape(shape);
    face.SetCornerRadius(radius);
    face.SetColor(Lighter(c, 0.22f));
    face.SetGradientBottom(c);
    // The shadow is shifted by BUTTON_LIP with a softness of 0, so it keeps a hard edge and reads
    // as the base of the button. Panels pass 28 here for a soft one.
    face.SetShadow(Darker(c, 0.38f), {0, BUTTON_LIP}, 0);
}

// A soft white sheen over the top half of a face; it takes no presses.
void AddGloss(GameObject& parent, float radius, bool round) {
    RectTransform* rt = CreateElement(parent, "Gloss", AnchorPreset::Stretch, {0, 0}, {0, 0});
    // The anchors are fractions of the parent, 8% to 92% across and 52% to 94% up, so the sheen
    // follows a face of any size.
    rt->SetAnchors({0.08f, 0.52f}, {0.92f, 0.94f});
    rt->SetSizeDelta({0, 0});
    auto* gloss = rt->Object()->AddComponent<Image>();
    if (round) gloss->SetShape(ImageShape::Circle);
    else gloss->SetRoundedRect(radius * 0.7f);
    gloss->SetColor({1, 1, 1, 0.28f});
    gloss->SetGradientBottom({1, 1, 1});
    gloss->SetRaycastTarget(false);
}

}  // namespace

Color ButtonColor(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Primary: return PRIMARY;
        case ButtonStyle::Secondary: return SECONDARY;
        case ButtonStyle::Cancel: return CANCEL;
        case ButtonStyle::Coin: return COIN;
    }
    // Reached only by a value outside the four enumerators, which a cast can produce; the function
    // must still return a colour.
    return PRIMARY;
}

// The far end of the blend carries c's own alpha, so only red, green and blue move. An amount of
// 0.38 takes a channel of 0.5 to 0.31; Lighter with 0.22 takes it to 0.61.
Color Darker(Color c, float amount) { return Color::Lerp(c, Color{0, 0, 0, c.a}, Clamp01(amount)); }
Color Lighter(Color c, float amount) { return Color::Lerp(c, Color{1, 1, 1, c.a}, Clamp01(amount)); }
// Size 40 gives an outline of 3 and size 72 gives 5.4. The limits take over below about 27 and
// above 80.
float OutlineFor(float fontSize) { return Clamp(fontSize * 0.075f, 2.0f, 6.0f); }

Canvas* CreateCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    GameObject* o = scene.CreateObject(name);
    o->AddComponent<RectTransform>();
    auto* canvas = o->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

RectTransform* CreateElement(GameObject& parent, const std::string& name, AnchorPreset anchor, Vec2 position, Vec2 size) {
    GameObject* o = parent.CreateChild(name);
    auto* rt = o->AddComponent<RectTransform>();
    // The preset decides how the size is read. Under Stretch it is added to the parent's size, so
    // {0, 0} fills the parent and {-10, -10} is 10 units smaller each way.
    rt->SetAnchorPreset(anchor);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

Image* CreatePanel(GameObject& parent, const std::string& name, AnchorPreset anchor, Vec2 position, Vec2 size) {
    RectTransform* rt = CreateElement(parent, name, anchor, position, size);
    auto* panel = rt->Object()->AddComponent<Image>();
    panel->SetRoundedRect(PANEL_RADIUS);
    panel->SetColor(PANEL_TOP);
    panel->SetGradientBottom(PANEL_BOTTOM);
    panel->SetBorder(PANEL_BORDER, 6);
    panel->SetShadow(SHADOW, {0, 14}, 28);
    return panel;
}

Image* CreateDim(GameObject& parent, const std::string& name, Color color) {
    // Stretch covers the parent's rect and no more, so the parent has to span the whole area to be
    // dimmed. The image's raycast target is left on its default, unlike the decorative images
    // here.
    RectTransform* rt = CreateElement(parent, name, AnchorPreset::Stretch, {0, 0}, {0, 0});
    auto* dim = rt->Object()->AddComponent<Image>();
    dim->SetColor(color);
    dim->SetStartsOverlayWhileFading(true);
    return dim;
}

Text* CreateLabel(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
                  AnchorPreset anchor, Vec2 position, Vec2 size, bool fitWidth) {
    RectTransform* rt = CreateElement(parent, name, anchor, position, size);
    auto* label = rt->Object()->AddComponent<Text>();
    label->SetFontSize(fontSize);
    label->SetBold(true);
    label->SetColor(TEXT);
    label->SetOutline(TEXT_OUTLINE, OutlineFor(fontSize));
    label->SetText(text);
    label->SetFitWidth(fitWidth);
    return label;
}

Button* CreateButton(GameObject& parent, const std::string& name, const std::string& label, ButtonStyle style,
                     AnchorPreset anchor, Vec2 position, Vec2 size) {
    // Raised before anything else, because both the rect and the font size below depend on the
    // final height.
    size = AtLeastTouchTarget(size);
    RectTransform* rt = CreateElement(parent, name, anchor, position, size);
    auto* face = rt->Object()->AddComponent<Image>();
    StyleFace(*face, ButtonColor(style), ImageShape::RoundedRect, BUTTON_RADIUS);
    AddGloss(*rt->Object(), BUTTON_RADIUS, false);
    // The first term is 44. The smallest height, 96, gives 44.16 for the second, so with the
    // present constants the first one decides; the second matters if MIN_TOUCH_TARGET shrinks or
    // BODY_SIZE grows.
    const float fontSize = std::min(BODY_SIZE * 1.1f, size.y * 0.46f);
    // The label fills the face less 24 units of width, which keeps long text off the rounded ends.
    CreateLabel(*rt->Object(), "Label", label, fontSize, AnchorPreset::Stretch, {0, 0}, {-24, 0});
    auto* button = rt->Object()->AddComponent<Button>();
    button->SetTargetGraphic(face);
    return button;
}

Button* CreateIconButton(GameObject& parent, const std::string& name, Image::CustomDraw icon, ButtonStyle style,
                         AnchorPreset anchor, Vec2 position, float diameter) {
    diameter = std::max(diameter, MIN_TOUCH_TARGET);
    RectTransform* rt = CreateElement(parent, name, anchor, position, {diameter, diameter});
    auto* face = rt->Object()->AddComponent<Image>();
    StyleFace(*face, ButtonColor(style), ImageShape::Circle, 0);
    AddGloss(*rt->Object(), 0, true);
    // The icon takes 56% of the diameter after it was raised to the minimum: 67.2 units on a
    // button of 120.
    RectTransform* iconRect = CreateElement(*rt->Object(), "Icon", AnchorPreset::Center, {0, 0}, {diameter * 0.56f, diameter * 0.56f});
    auto* iconImage = iconRect->Object()->AddComponent<Image>();
    // The callback is a by-value parameter, so it can be moved on instead of copied.
    iconImage->SetStillCustomDraw(std::move(icon));
    iconImage->SetRaycastTarget(false);
    auto* button = rt->Object()->AddComponent<Button>();
    button->SetTargetGraphic(face);
    return button;
}

Toggle* CreateSwitch(GameObject& parent, const std::string& name, AnchorPreset anchor, Vec2 position) {
    const Vec2 size{176, MIN_TOUCH_TARGET};
    RectTransform* rt = CreateElement(parent, name, anchor, position, size);
    auto* track = rt->Object()->AddComponent<Image>();
    // Half the height as radius turns the ends into half circles.
    track->SetRoundedRect(size.y * 0.5f);
    track->SetColor(Darker(DISABLED, 0.35f));
    track->SetShadow({0, 0, 0, 0.25f}, {0, 4}, 0);
    // Builds one state as a pill with its knob inside. The toggle is given the pill's object, so
    // pill and knob switch together as one piece.
    auto makeState = [&](const char* stateName, Color fill, float knobX) {
        RectTransform* s = CreateElement(*rt->Object(), stateName, AnchorPreset::Stretch, {0, 0}, {-10, -10});
        auto* pill = s->Object()->AddComponent<Image>();
        // The pill is 10 units lower than the track, 86 high, so its radius is half of that, 43.
        pill->SetRoundedRect((size.y - 10) * 0.5f);
        pill->SetColor(Lighter(fill, 0.15f));
        pill->SetGradientBottom(fill);
        pill->SetRaycastTarget(false);
        RectTransform* knob = CreateElement(*s->Object(), "Knob", AnchorPreset::Center, {knobX, 0}, {size.y - 22, size.y - 22});
        auto* k = knob->Object()->AddComponent<Image>();
        k->SetShape(ImageShape::Circle);
        k->SetColor({1, 1, 1, 1});
        k->SetGradientBottom(Color::Hex(0xE2E8F0));
        k->SetShadow({0, 0, 0, 0.3f}, {0, 4}, 4);
        k->SetRaycastTarget(false);
        return s->Object();
    };
    // The knob's centre lies (176 - 96) / 2 = 40 units off the middle. The knob is 74 wide and so
    // reaches 77 of the pill's 83, leaving a gap of 6, the same as above and below it.
    GameObject* on = makeState("On", PRIMARY, (size.x - size.y) * 0.5f);
    GameObject* off = makeState("Off", DISABLED, -(size.x - size.y) * 0.5f);
    auto* toggle = rt->Object()->AddComponent<Toggle>();
    toggle->SetTargetGraphic(track);
    toggle->SetOnGraphic(on);
    toggle->SetOffGraphic(off);
    return toggle;
}

Slider* CreateSlider(GameObject& parent, const std::string& name, AnchorPreset anchor, Vec2 position, float width) {
    RectTransform* rt = CreateElement(parent, name, anchor, position, {std::max(width, MIN_TOUCH_TARGET), MIN_TOUCH_TARGET});
    auto* hit = rt->Object()->AddComponent<Image>();  // the whole touch target, drawn clear
    // Zero alpha hides this image, but it stays a raycast target, so a finger can grab anywhere in
    // the 96-unit height and not just on the thin track.
    hit->SetColor({0, 0, 0, 0});
    RectTransform* trackRect = CreateElement(*rt->Object(), "Track", AnchorPreset::Stretch, {0, 0}, {0, 0});
    // The track takes the middle 32% of the height, about 31 units, so a radius of 16 rounds its
    // ends fully.
    trackRect->SetAnchors({0, 0.34f}, {1, 0.66f});
    auto* track = trackRect->Object()->AddComponent<Image>();
    track->SetRoundedRect(16);
    track->SetColor(PLATE.WithAlpha(0.9f));
    track->SetRaycastTarget(false);
    // A child of the track, so its extent is measured against the track; the handle below is a
    // child of the outer object.
    RectTransform* fill = CreateElement(*trackRect->Object(), "Fill", AnchorPreset::Stretch, {0, 0}, {0, 0});
    auto* fillImage = fill->Object()->AddComponent<Image>();
    fillImage->SetRoundedRect(16);
    fillImage->SetColor(Lighter(PRIMARY, 0.2f));
    fillImage->SetGradientBottom(PRIMARY);
    fillImage->SetRaycastTarget(false);
    RectTransform* handle = CreateElement(*rt->Object(), "Handle", AnchorPreset::Left, {0, 0}, {72, 72});
    // The Left preset also puts the pivot on the left edge. Moving it to the centre keeps the knob
    // centred on its point of the track; otherwise it would sit 36 units to the right.
    handle->SetPivot({0.5f, 0.5f});
    auto* knob = handle->Object()->AddComponent<Image>();
    knob->SetShape(ImageShape::Circle);
    knob->SetColor({1, 1, 1, 1});
    knob->SetGradientBottom(Color::Hex(0xE2E8F0));
    knob->SetShadow({0, 0, 0, 0.3f}, {0, 5}, 6);
    knob->SetRaycastTarget(false);
    auto* slider = rt->Object()->AddComponent<Slider>();
    // The visible knob is the target graphic, since the outer image is clear and could show no
    // change of state.
    slider->SetTargetGraphic(knob);
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    return slider;
}

}  // namespace engine::ui_style
