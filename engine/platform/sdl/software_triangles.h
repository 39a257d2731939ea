#pragma once
// Blends coloured triangles straight into a 32-bit surface, for the software renderer:
// SDL draws each blended triangle through a scratch surface of its own, which costs more than
// the triangle when there are thousands of thin feathered edges. Same rules as SDL's blend
// mode "blend" (straight alpha, colour interpolated per pixel), pixel centres sampled, shared
// edges covered once (top-left rule) so a feather's two halves never double up.
//
// Corners are snapped to 1/256 of a pixel and the edges are walked in exact integer
// arithmetic, so which pixels a triangle covers never depends on float rounding or on where
// its rows are cut (a clipped draw writes exactly the pixels of the full draw that fall inside
// the clip, with the same values).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

struct PixelTarget {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitchPixels = 0;  ///< pixels from one row to the next
    bool hasAlpha = true; ///< ARGB8888; false for XRGB8888 (alpha left at 255)
    /// The row `pixels` holds first: a band of a taller picture holds rows firstRow .. height - 1.
    int firstRow = 0;
    uint32_t* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y - firstRow) * pitchPixels; }
};

/// Pixels x0 <= x < x1, y0 <= y < y1.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

/// Where drawing may land: a set of rectangles kept by horizontal bands of `bandHeight` rows
/// (band b covers rows b * bandHeight .. (b + 1) * bandHeight - 1). Runs of band b are
/// runs[bandStart[b] .. bandStart[b + 1]), as x0 <= x < x1, left to right, not overlapping.
struct ClipRegion {
    int bandHeight = 0;
    std::vector<uint32_t> bandStart;
    struct Run {
        int x0, x1;
    };
    std::vector<Run> runs;

    int Bands() const { return bandStart.empty() ? 0 : static_cast<int>(bandStart.size()) - 1; }
    bool IsEmpty() const { return runs.empty(); }
    /// Calls f(PixelRect) for each of its rectangles that meets `area`.
    template <typename F>
    void ForEach(const PixelRect& area, F&& f) const {
        if (bandHeight <= 0 || area.Empty()) return;
        const int first = area.y0 / bandHeight, last = (area.y1 - 1) / bandHeight;
        for (int b = first < 0 ? 0 : first; b <= last && b < Bands(); ++b) {
            const int y0 = b * bandHeight, y1 = y0 + bandHeight;
            for (uint32_t i = bandStart[static_cast<size_t>(b)]; i < bandStart[static_cast<size_t>(b) + 1]; ++i) {
                const Run& r = runs[i];
                if (r.x0 >= area.x1) break;
                if (r.x1 <= area.x0) continue;
                f(PixelRect{r.x0 > area.x0 ? r.x0 : area.x0, y0 > area.y0 ? y0 : area.y0, r.x1 < area.x1 ? r.x1 : area.x1,
                            y1 < area.y1 ? y1 : area.y1});
            }
        }
    }
};

/// Corner coordinates in the rasteriser's fixed point (1/256 pixel).
int64_t SnapToSubpixel(float v);
/// The first pixel column (or row) whose centre lies after `v` (snapped): with `v` a
/// rectangle's left edge, the first column the rasteriser gives it; with its right edge, one
/// past the last.
int FirstPixelAfter(float v);

/// Colours are SDL_Color bytes (r, g, b, a) per vertex, as the draw-list player keeps them.
void BlendTriangles(const PixelTarget& target, const std::vector<DrawVertex>& vertices, const uint32_t* colors,
                    const uint32_t* indices, uint32_t indexCount);
/// The same, writing only inside `clip` (which is cut to the target).
void BlendTriangles(const PixelTarget& target, const PixelRect& clip, const std::vector<DrawVertex>& vertices,
                    const uint32_t* colors, const uint32_t* indices, uint32_t indexCount);
/// The same, writing only inside the region's rectangles.
void BlendTriangles(const PixelTarget& target, const ClipRegion& clip, const std::vector<DrawVertex>& vertices,
                    const uint32_t* colors, const uint32_t* indices, uint32_t indexCount);

/// Writes one pixel value (in the target's own format) over a rectangle.
void FillPixels(const PixelTarget& target, const PixelRect& rect, uint32_t pixel);
/// Straight-alpha "blend" of one colour (SDL_Color bytes) over a rectangle, as the triangles
/// blend: with alpha 255 it is a plain fill.
void BlendRect(const PixelTarget& target, const PixelRect& rect, uint32_t color);

}  // namespace engine
