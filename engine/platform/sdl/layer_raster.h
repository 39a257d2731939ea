#pragma once
// A cached layer's pixels for the software renderer: rasterised once per revision into a
// premultiplied ARGB buffer by the same rules as live drawing, then copied into place as
// per-row runs (clear pixels skipped, opaque runs copied, translucent runs blended "over").
#include <cstdint>
#include <vector>

#include "engine/platform/sdl/software_triangles.h"
#include "engine/render/draw_list.h"

namespace engine {

/// Whether two triangles (a, b, c), (a, c, d) of one colour (SDL_Color words per vertex) have
/// corners that make an upright rectangle, and its extent.
bool IsUniformRect(const std::vector<DrawVertex>& vertices, const uint32_t* colors, const uint32_t* triangles, Vec2& lo,
                   Vec2& hi);
/// Such a rectangle's pixels as the rasteriser gives them, whose centres lie inside (a centre on
/// an edge going to the shape on its left or above), so a rectangle and its feathered rim meet
/// without a seam.
bool UniformRectPixels(const std::vector<DrawVertex>& vertices, const uint32_t* colors, const uint32_t* triangles,
                       PixelRect& out);

struct LayerRaster {
    uint64_t revision = 0;
    int x = 0, y = 0, width = 0, height = 0;  // pixels' place relative to the layer's offset
    std::vector<uint32_t> pixels;               // premultiplied ARGB
    struct Run {
        int x0, x1;
        bool opaque;
    };
    std::vector<Run> runs;       // each row's opaque and translucent runs: rows[y] .. rows[y + 1]
    std::vector<uint32_t> rows;
    std::vector<Run> widestOpaque;  // each row's widest opaque run ({0, 0} when none)
    bool cacheable = false;
    bool used = false;
    // Whether it is drawn live this frame (see SdlDrawListRenderer), decided once a frame.
    uint64_t decidedFrame = UINT64_MAX, seenRevision = 0;
    bool changedBefore = false, live = false;

    /// Rasterises `content` (triangles only; false for texts or nested layers, and for
    /// pictures far larger than a `screenWidth` x `screenHeight` screen, which are cheaper live).
    bool Rasterise(const DrawList& content, int screenWidth, int screenHeight);
    /// Its box on the target when its offset is (left, top) = the layer's whole-pixel offset.
    PixelRect Box(int left, int top) const { return {left + x, top + y, left + x + width, top + y + height}; }
    /// Whether, with its origin at (left, top), its opaque pixels cover all of `area`.
    bool CoversOpaque(const PixelRect& area, int left, int top) const;
    /// Copies it over the target with its origin at (left, top), only inside `clip`.
    void CopyTo(const PixelTarget& target, int left, int top, const PixelRect& clip) const;
};

}  // namespace engine
