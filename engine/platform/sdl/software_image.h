#pragma once
// Blends a straight-alpha picture (a rendered text) straight into a 32-bit surface, scaled by
// nearest sampling: each target pixel takes the picture's pixel under its centre. Which picture
// pixel a target pixel takes depends only on that pixel, so a clipped draw writes exactly the
// pixels of the full draw that fall inside the clip.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/sdl/software_triangles.h"

namespace engine {

/// 0xAARRGGBB pixels, straight alpha, `width` to a row.
struct ImagePixels {
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0;
};

/// Where the picture lands: its top-left corner in target pixels and the size of one picture
/// pixel on the target.
struct ImagePlacement {
    Vec2 topLeft;
    float scale = 1;
};

/// The target pixels the placed picture covers (their centres fall inside it).
PixelRect ImageCover(const ImagePixels& image, const ImagePlacement& at);

/// Blends the picture, its alpha times `alpha` / 255, over the target inside `clip`.
void BlendImage(const PixelTarget& target, const PixelRect& clip, const ImagePixels& image, const ImagePlacement& at,
                uint8_t alpha);

}  // namespace engine
