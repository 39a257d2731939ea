#pragma once
// A picture that looks the same from frame to frame (a page background, a path) drawn as a
// layer: recorded only when what shapes it changes (the caller's inputs such as size and
// tint, the transform's scale and turn, the opacity, where it falls within a pixel), and
// otherwise handed to the backend as the same layer again, which can keep it rasterised and
// just copy it to its new place.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/render/draw_list.h"

namespace engine {

class CachedLayer {
public:
    CachedLayer();

    /// Draws into `list` what `record` draws in the list's current local space. `inputs` is a
    /// digest of everything else the drawing depends on (see Digest). Moving the layer by whole
    /// pixels costs nothing; a move by a fraction of a pixel records it again, so it always
    /// lands exactly where the live drawing would.
    void Draw(DrawList& list, uint64_t inputs, const std::function<void(DrawList&)>& record);
    /// The same for a picture that drifts (a cloud): `record` draws around local (0, 0), and the
    /// list's local point `origin` is moved to the nearest whole pixel to place it. It is copied
    /// wherever it goes, never recorded again, and its pixels change only when it crosses one.
    void DrawAtWholePixel(DrawList& list, Vec2 origin, uint64_t inputs, const std::function<void(DrawList&)>& record);

    /// Drops the recording: the next Draw records again.
    void Invalidate() { valid = false; }
    /// Counts recordings; the backend re-rasterises when it changes.
    uint64_t Revision() const { return revision; }

    /// A layer id no other picture has (LayerItem::id).
    static uint64_t NewId();

    /// Folds a value into a digest of inputs.
    static uint64_t Digest(uint64_t digest, uint64_t value);
    static uint64_t Digest(uint64_t digest, float value);
    static uint64_t Digest(uint64_t digest, Color value);

private:
    std::shared_ptr<DrawList> content;
    uint64_t id;
    uint64_t revision = 0;
    bool valid = false;
    uint64_t inputs = 0;
    float a = 0, b = 0, c = 0, d = 0, fractionX = 0, fractionY = 0, opacity = 0;
};

}  // namespace engine
