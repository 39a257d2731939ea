#pragma once
// What changed on screen since the last frame, for a target that keeps its pixels between
// frames: every drawing folds a digest of itself into the tiles its box meets, in drawing
// order, and the tiles whose digest differs from the last frame's are the ones to clear and
// draw again. A tile that shows the same things in the same order, at the same places, looks
// the same, so what is left alone is exactly what a full redraw would have drawn there.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/platform/sdl/software_triangles.h"

namespace engine {

class FrameDamage {
public:
    static constexpr int TILE_PX = 32;

    /// Starts this frame's digest for a target of this size; `seed` (the clear colour) goes into
    /// every tile.
    void Begin(int width, int height, uint64_t seed);
    /// Folds `digest` into every tile `box` meets.
    void Add(const PixelRect& box, uint64_t digest);
    /// Each triangle folds its corners and colours into the tiles its box meets. One list's
    /// triangles a frame (its corner digests are kept for the frame).
    void AddTriangles(const std::vector<DrawVertex>& vertices, const uint32_t* indices, uint32_t count);
    /// Like Add, for something that cannot be drawn in part (a text SDL draws): where any of its
    /// tiles is drawn again, all of them are.
    void AddWhole(const PixelRect& box, uint64_t digest);

    /// Keeps each tile's digest so far: what the frame draws before its overlay.
    void MarkPrefix() { prefix = current; }
    /// Each tile's digest at the mark (after Begin and before any mark: empty).
    const std::vector<uint64_t>& Prefix() const { return prefix; }

    /// Compares with the last frame's digest. Leaves in `region` the tiles to draw again (all of
    /// them when `comparable` is false, the first frame or after a change of size) and returns
    /// their share of the target.
    double Finish(bool comparable, ClipRegion& region);
    /// Whether `box` meets a tile drawn again this frame (after Finish).
    bool Meets(const PixelRect& box) const;
    /// After Finish and a mark: splits the tiles drawn again by whether `kept` (a digest per tile
    /// of the pixels kept from before an overlay, 0 for none) holds their prefix as it is now.
    void SplitByPrefix(const std::vector<uint64_t>& kept, ClipRegion& redraw, ClipRegion& restore) const;
    /// The tiles drawn again whose prefix is worth keeping: those the overlay draws on, at most
    /// `most` of them (in reading order; the rest are drawn whole again and kept on a later
    /// frame). Notes their prefix in `kept` (their pixels are to be kept now) and leaves them in
    /// `region`.
    void KeepPrefix(std::vector<uint64_t>& kept, ClipRegion& region, size_t most = SIZE_MAX) const;
    int TilesX() const { return tilesX; }
    int TilesY() const { return tilesY; }

private:
    template <typename F>
    void ForTiles(const PixelRect& box, F&& f);
    void MarkAll();
    template <typename Pick>
    size_t Region(Pick&& pick, ClipRegion& region) const;

    int width = 0, height = 0, tilesX = 0, tilesY = 0;
    std::vector<uint64_t> current, previous, prefix;
    std::vector<uint8_t> damaged;
    std::vector<PixelRect> wholes;
    std::vector<uint64_t> vertexDigests;
    mutable std::vector<uint8_t> scratchTake;
};

/// FNV-style folding of one value into a digest.
inline uint64_t Fold(uint64_t digest, uint64_t value) {
    digest ^= value + 0x9E3779B97F4A7C15ull + (digest << 6) + (digest >> 2);
    return digest * 0x100000001B3ull;
}

}  // namespace engine
