#pragma once
// A part of a world's picture that keeps still while the camera rests (a sky, a far range, a
// hill, a pond's body). It is drawn afresh while what shapes it changes from one drawing to
// the next (the camera moves, the look changes), and as a kept picture once it has stayed the
// same for a drawing: a following camera never pays for recording it again every frame.
#include <cstdint>
#include <functional>

#include "engine/render/cached_layer.h"
#include "engine/render/draw_list.h"

namespace engine {

class StillPicture {
public:
    /// Draws what `draw` draws in the list's current space; `inputs` digests everything else
    /// it depends on (see CachedLayer::Digest). Returns whether it went as a kept picture.
    bool Draw(DrawList& list, uint64_t inputs, const std::function<void(DrawList&)>& draw);

private:
    CachedLayer layer;
    uint64_t drawn = 0;  // inputs, transform and opacity of the last drawing
};

}  // namespace engine
