#pragma once
// Blends coloured triangles straight into a 32-bit surface, for the software renderer:
// SDL draws each blended triangle through a scratch surface of its own, which costs more than
// the triangle when there are thousands of thin feathered edges. Same rules as SDL's blend
// mode "blend" (straight alpha, colour interpolated per pixel), pixel centres sampled, shared
// edges covered once (top-left rule) so a feather's two halves never double up.
#include <cstdint>

#include "engine/render/draw_list.h"

namespace engine {

struct PixelTarget {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitchPixels = 0;  ///< pixels from one row to the next
    bool hasAlpha = true; ///< ARGB8888; false for XRGB8888 (alpha left at 255)
};

/// Colours are SDL_Color bytes (r, g, b, a) per vertex, as the draw-list player keeps them.
void BlendTriangles(const PixelTarget& target, const std::vector<DrawVertex>& vertices, const uint32_t* colors,
                    const uint32_t* indices, uint32_t indexCount);

}  // namespace engine
