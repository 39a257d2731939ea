#pragma once
// A cached layer's pixels for the software renderer: rasterised once per revision into a
// premultiplied ARGB buffer by the same rules as live drawing, then kept and copied into place
// as per-row runs (clear pixels skipped, one-colour stretches filled, other opaque runs copied,
// translucent runs blended "over").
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
    // Each row's covered pixels as runs; clear pixels are not kept. A stretch of one colour (a
    // sky's row, a hill's body, a dimmed backdrop) is kept as that colour alone, the rest pixel
    // by pixel (premultiplied ARGB) in `pixels`, run after run.
    enum class RunKind : uint8_t { Opaque, Translucent, Fill, TranslucentFill };
    struct Run {
        int x0, x1;
        RunKind kind;
        uint32_t value;  // a fill's colour; otherwise where the run's pixels start in `pixels`
    };
    std::vector<uint32_t> pixels;
    std::vector<Run> runs;       // each row's runs: rows[y] .. rows[y + 1]
    std::vector<uint32_t> rows;
    struct Span {
        int x0, x1;
    };
    std::vector<Span> widestOpaque;  // each row's widest opaque stretch ({0, 0} when none)
    bool rasterised = false;         // tried for this revision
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
    size_t HeldBytes() const {
        return (pixels.capacity() + rows.capacity()) * sizeof(uint32_t) + runs.capacity() * sizeof(Run) +
               widestOpaque.capacity() * sizeof(Span);
    }
    /// Its pixel (premultiplied ARGB) at (px, py) of its box; 0 where clear or outside.
    uint32_t PixelAt(int px, int py) const;
    /// Copies it over the target with its origin at (left, top), only inside `clip`.
    void CopyTo(const PixelTarget& target, int left, int top, const PixelRect& clip) const;

private:
    /// Keeps row `row` of the picture (`width` premultiplied pixels, clear outside columns
    /// left .. right - 1) as runs, after the rows above.
    void KeepRow(int row, const uint32_t* pixelsOfRow, int left, int right);
};

}  // namespace engine
