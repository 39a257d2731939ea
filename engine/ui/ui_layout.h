#pragma once
// Layout of an interface tree, computed from the parents' rects whenever it is needed (drawing,
// hit testing, queries): cheap, and never a frame behind what the game just set.
#include "engine/core/math.h"
#include "engine/render/affine2d.h"
#include "engine/render/rect.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;

/// The reference canvas the interface is authored on. It is scaled to fit the screen whole:
/// to the height on screens 16:9 or wider, to the width on narrower ones (4:3, a tall window).
constexpr float REFERENCE_CANVAS_WIDTH = 1920.0f;
constexpr float REFERENCE_CANVAS_HEIGHT = 1080.0f;

/// Screen pixels per canvas unit: min(width / 1920, height / 1080), so the canvas is never
/// narrower than 1920 nor lower than 1080 units (a side <= 0 counts as the reference).
float CanvasScaleFor(int screenWidth, int screenHeight);
/// Canvas size in canvas units for a screen: 1080 high and 1920 or more wide on screens 16:9
/// or wider, 1920 wide and 1080 or more high on narrower ones.
Vec2 CanvasSizeFor(int screenWidth, int screenHeight);

/// One element's place: its own frame (origin at its pivot, y up, canvas units) relative to the
/// canvas, with and without press feedback, and what its canvas groups say.
struct UiFrame {
    Affine2D canvasFromLocal;    ///< hit testing and queries
    Affine2D canvasFromLocalFx;  ///< drawing (press feedback included)
    Rect localRect;              ///< own rect in its own frame
    float alpha = 1;             ///< product of the canvas groups' alphas from the canvas down
    float ownAlpha = 1;          ///< this object's own groups' share of it
    bool blocksRaycasts = true;
    bool interactable = true;
};

struct UiNode {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;  ///< null: the object fills its parent
    UiFrame frame;
    int depth = 0;  ///< 0 for the canvas object
    Vec2 Size() const { return frame.localRect.Size(); }
};

/// Visits a canvas's tree in drawing order (parents before children, siblings in order); inactive
/// objects and nested canvases (drawn on their own) are skipped.
class UiVisitor {
public:
    virtual ~UiVisitor() = default;
    /// False skips the node's children. Leave is called after every Enter.
    virtual bool Enter(const UiNode& node) = 0;
    virtual void Leave(const UiNode& node) {}
};

namespace ui_layout {

/// The canvas object's frame: the whole canvas.
UiFrame RootFrame(GameObject& canvasObject, Vec2 canvasSize);
/// A child's frame from its parent's.
UiFrame ChildFrame(const UiFrame& parent, const GameObject& child);
/// Canvas units (y up) to screen pixels (y down).
Affine2D ScreenFromCanvas(float scale, float screenHeight);
/// A node's drawing frame (origin top-left, y down) to screen pixels.
Affine2D DrawToScreen(const UiFrame& frame, const Affine2D& screenFromCanvas, bool withFeedback);
/// Frame of any object under a canvas (or under the topmost object above it when none),
/// computed down the chain of its parents.
UiFrame FrameOf(const GameObject& object, Vec2 canvasSize);
/// Walks one canvas; screen size from its engine's input.
void Walk(Canvas& canvas, UiVisitor& visitor);

}  // namespace ui_layout
}  // namespace engine
