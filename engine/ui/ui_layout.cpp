/*
 * Computes element frames from the canvas downwards: the canvas object gets the whole canvas as
 * its rect, and each child's frame is derived from its parent's finished frame. FrameOf does this
 * for one object along its parent chain, while Walk does it for a whole tree and hands each node
 * to a visitor. Both go through RootFrame and ChildFrame, so drawing and queries agree for the
 * same canvas size.
 */
#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// The smaller ratio wins so the whole reference canvas fits. A 1024 x 768 screen gives min(0.533,
// 0.711) = 0.533, and CanvasSizeFor then yields 1920 x 1440 units.
float CanvasScaleFor(int screenWidth, int screenHeight) {
    const float byHeight = screenHeight > 0 ? static_cast<float>(screenHeight) / REFERENCE_CANVAS_HEIGHT : 1.0f;
    const float byWidth = screenWidth > 0 ? static_cast<float>(screenWidth) / REFERENCE_CANVAS_WIDTH : byHeight;
    return std::min(byWidth, byHeight);
}

Vec2 CanvasSizeFor(int screenWidth, int screenHeight) {
    const float scale = CanvasScaleFor(screenWidth, screenHeight);
    const float width = screenWidth > 0 ? static_cast<float>(screenWidth) / scale : REFERENCE_CANVAS_WIDTH;
    const float height = screenHeight > 0 ? static_cast<float>(screenHeight) / scale : REFERENCE_CANVAS_HEIGHT;
    return {width, height};
}

namespace ui_layout {
namespace {

// Expects the parent's alpha and flags to be in the frame already, since it only multiplies and
// ands onto them. A group can therefore dim or block its subtree but never undo what an ancestor
// set. Inherited alpha 0.5 with an own group at 0.5 ends at 0.25, with ownAlpha 0.5.
void ApplyGroups(const GameObject& object, UiFrame& frame) {
    frame.ownAlpha = 1;
    for (auto& c : object.Components()) {
        auto* g = dynamic_cast<const CanvasGroup*>(c.get());
        if (!g || !g->Enabled()) continue;
        frame.ownAlpha *= g->Alpha();
        frame.blocksRaycasts = frame.blocksRaycasts && g->BlocksRaycasts();
        frame.interactable = frame.interactable && g->Interactable();
    }
    frame.alpha *= frame.ownAlpha;
}

bool IsCanvasObject(const GameObject& o) { return o.GetComponent<Canvas>() != nullptr; }

}  // namespace

UiFrame RootFrame(GameObject& canvasObject, Vec2 canvasSize) {
    UiFrame f;
    f.localRect = {0, 0, canvasSize.x, canvasSize.y};
    ApplyGroups(canvasObject, f);
    return f;
}

UiFrame ChildFrame(const UiFrame& parent, const GameObject& child) {
    UiFrame f;
    const Rect& p = parent.localRect;
    // These defaults stand for a child without a RectTransform: it fills the parent, centred, and
    // its Transform is not consulted.
    Vec2 size = p.Size(), pivot{0.5f, 0.5f}, pivotPos = p.Center(), scale{1, 1};
    float degrees = 0, feedback = 1;
    if (const auto* rt = child.GetComponent<RectTransform>()) {
        const Vec2 aMin{p.x + rt->AnchorMin().x * p.width, p.y + rt->AnchorMin().y * p.height};
        const Vec2 aMax{p.x + rt->AnchorMax().x * p.width, p.y + rt->AnchorMax().y * p.height};
        size = aMax - aMin + rt->SizeDelta();
        pivot = rt->Pivot();
        // The reference point lies at the pivot's fraction of the anchor box, so stretched anchors
        // with a centred pivot measure the position from the box's middle.
        pivotPos = Vec2{Lerp(aMin.x, aMax.x, pivot.x), Lerp(aMin.y, aMax.y, pivot.y)} + rt->AnchoredPosition();
        child.GetTransform().MarkReadByLayout();
        const Vec3 s = child.GetTransform().LocalScale();
        scale = {s.x, s.y};
        degrees = child.GetTransform().LocalEulerAngles().z;
        feedback = rt->FeedbackScale();
    }
    f.localRect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // Products apply from right to left: scale, then rotation, then the move, which makes both
    // turn about the pivot at the local origin. Feedback enters only the Fx chain, so children are
    // drawn shrunk with a pressed parent while hit testing stays put.
    const Affine2D place = Affine2D::Translation(pivotPos) * Affine2D::Rotation(degrees);
    f.canvasFromLocal = parent.canvasFromLocal * place * Affine2D::Scaling(scale);
    f.canvasFromLocalFx = parent.canvasFromLocalFx * place * Affine2D::Scaling(scale * feedback);
    f.alpha = parent.alpha;
    f.blocksRaycasts = parent.blocksRaycasts;
    f.interactable = parent.interactable;
    ApplyGroups(child, f);
    return f;
}

// Negating y and adding the screen height puts canvas y 0 at the bottom pixel edge and the canvas
// top at 0.
Affine2D ScreenFromCanvas(float scale, float screenHeight) { return {scale, 0, 0, -scale, 0, screenHeight}; }

Affine2D DrawToScreen(const UiFrame& frame, const Affine2D& screenFromCanvas, bool withFeedback) {
    const Rect& r = frame.localRect;
    // Sends the drawing origin (0, 0) to the rect's top-left corner and flips y.
    const Affine2D localFromDraw{1, 0, 0, -1, r.x, r.y + r.height};
    return screenFromCanvas * (withFeedback ? frame.canvasFromLocalFx : frame.canvasFromLocal) * localFromDraw;
}

// Climbs to the nearest canvas, or to the topmost object, then computes frames back down. That
// root always takes the full canvas rect, so its own anchors and Transform have no effect here.
UiFrame FrameOf(const GameObject& object, Vec2 canvasSize) {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &object; o; o = o->Parent()) {
        chain.push_back(o);
        if (IsCanvasObject(*o)) break;
    }
    UiFrame f = RootFrame(const_cast<GameObject&>(*chain.back()), canvasSize);
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) f = ChildFrame(f, **it);
    return f;
}

namespace {

void Recurse(const UiNode& node, UiVisitor& visitor) {
    if (visitor.Enter(node)) {
        const auto& kids = node.object->Children();
        for (std::size_t i = 0; i < kids.size(); ++i) {
            GameObject* child = kids[i].get();
            // Checking the child's own flag is enough, because Walk has already required the root
            // to be active in its hierarchy.
            if (!child->ActiveSelf() || IsCanvasObject(*child)) continue;
            UiNode c{child, child->GetComponent<RectTransform>(), ChildFrame(node.frame, *child), node.depth + 1};
            Recurse(c, visitor);
        }
    }
    // Runs even when Enter returned false, so a visitor can undo in Leave whatever it set up in
    // Enter.
    visitor.Leave(node);
}

}  // namespace

void Walk(Canvas& canvas, UiVisitor& visitor) {
    GameObject* root = canvas.Object();
    if (!root || !root->ActiveInHierarchy()) return;
    const Vec2 screen = canvas.ScreenSize();
    UiNode node{root, root->GetComponent<RectTransform>(),
                RootFrame(*root, CanvasSizeFor(static_cast<int>(screen.x), static_cast<int>(screen.y))), 0};
    Recurse(node, visitor);
}

}  // namespace ui_layout
}  // namespace engine
