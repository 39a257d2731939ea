/*
 * Folds inputs, transform and opacity into one digest and compares it with the previous call's to
 * choose between direct drawing and the cached layer.
 */
#include "engine/render/still_picture.h"

namespace engine {

bool StillPicture::Draw(DrawList& list, uint64_t inputs, const std::function<void(DrawList&)>& draw) {
    const Affine2D& m = list.Transform();
    uint64_t now = inputs;
    for (float v : {m.a, m.b, m.c, m.d, m.tx, m.ty, list.Opacity()}) now = CachedLayer::Digest(now, v);
    const bool rests = now == drawn;
    // Stored before the early return, so the next unchanged call finds a match.
    drawn = now;
    if (!rests) {
        draw(list);
        return false;
    }
    layer.Draw(list, inputs, draw);
    return true;
}

}  // namespace engine
