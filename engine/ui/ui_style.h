#pragma once
// The house look of the interface, in one place so every screen matches: rounded panels with a
// soft shadow, bold white text with a dark outline, green primary / blue secondary / red cancel
// buttons with a darker lip, gold for coins. Sizes are canvas units; every control made here is
// at least MIN_TOUCH_TARGET on each side.
#include <string>

#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Scene;
class Slider;
class Text;
class Toggle;

namespace ui_style {

constexpr Color PRIMARY = Color::Hex(0x4CC35A);
constexpr Color SECONDARY = Color::Hex(0x3A8DF0);
constexpr Color CANCEL = Color::Hex(0xE8504A);
constexpr Color COIN = Color::Hex(0xFFC83D);
constexpr Color TEXT = Color::Hex(0xFFFFFF);
constexpr Color TEXT_OUTLINE = Color::Hex(0x1B2838);
constexpr Color PANEL_TOP = Color::Hex(0x4668A8);
constexpr Color PANEL_BOTTOM = Color::Hex(0x2F4B82);
constexpr Color PANEL_BORDER = Color::Hex(0x8FB0E8);
constexpr Color PLATE = Color::Hex(0x1F3460, 0.55f);  // an inset area on a panel
constexpr Color SHADOW = Color::Hex(0x0B1426, 0.45f);
constexpr Color DIM = Color::Hex(0x000000, 0.6f);     // behind a popup
constexpr Color DISABLED = Color::Hex(0x9AA3AE);

constexpr float TITLE_SIZE = 72;
constexpr float HUD_NUMBER_SIZE = 56;
constexpr float BODY_SIZE = 40;
constexpr float MIN_TOUCH_TARGET = 96;
constexpr float PANEL_RADIUS = 40;
constexpr float BUTTON_RADIUS = 30;
constexpr float BUTTON_LIP = 8;  // the darker base under a button face

enum class ButtonStyle { Primary, Secondary, Cancel, Coin };
Color ButtonColor(ButtonStyle style);
/// Towards black (amount 0..1) / towards white, alpha kept.
Color Darker(Color c, float amount);
Color Lighter(Color c, float amount);
/// Outline width that reads at a font size.
float OutlineFor(float fontSize);

/// A root object with a RectTransform and a Canvas.
Canvas* CreateCanvas(Scene& scene, const std::string& name, int sortingOrder = 0);
/// A child with a RectTransform, anchored and pivoted at `anchor`.
RectTransform* CreateElement(GameObject& parent, const std::string& name, AnchorPreset anchor, Vec2 position, Vec2 size);
/// A rounded panel: gradient body, light border, soft shadow.
Image* CreatePanel(GameObject& parent, const std::string& name, AnchorPreset anchor, Vec2 position, Vec2 size);
/// A full-screen dimming backdrop that keeps presses off the scene behind a popup.
Image* CreateDim(GameObject& parent, const std::string& name, Color color = DIM);
/// Bold white text with a dark outline; `fitWidth` makes its rect follow the text's width.
Text* CreateLabel(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
                  AnchorPreset anchor, Vec2 position, Vec2 size, bool fitWidth = false);
/// A rounded button with a centred label (child "Label").
Button* CreateButton(GameObject& parent, const std::string& name, const std::string& label, ButtonStyle style,
                     AnchorPreset anchor, Vec2 position, Vec2 size);
/// A round button with an icon drawn in code (child "Icon"); the icon draws from its rect alone
/// (as the ui_icons do), so a resting button is kept as a picture.
Button* CreateIconButton(GameObject& parent, const std::string& name, Image::CustomDraw icon, ButtonStyle style,
                         AnchorPreset anchor, Vec2 position, float diameter = 120);
/// A pill switch: children "On" (green, knob right) and "Off" (grey, knob left) follow its state.
Toggle* CreateSwitch(GameObject& parent, const std::string& name, AnchorPreset anchor, Vec2 position);
/// A horizontal slider: track, "Fill" and a round "Handle".
Slider* CreateSlider(GameObject& parent, const std::string& name, AnchorPreset anchor, Vec2 position, float width);

}  // namespace ui_style
}  // namespace engine
