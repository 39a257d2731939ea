/*
 * Keeps one digest per screen tile and finds the tiles to redraw by comparing it with the last
 * frame's. A frame runs Begin, the Add calls in drawing order, then Finish, which fills `damaged`
 * and swaps the digests; from then on `previous` holds this frame, and Meets, SplitByPrefix and
 * KeepPrefix rely on that. Region turns a test on tiles into clip runs for the caller. The `kept`
 * digests belong to the caller and carry over between frames.
 */
#include "engine/platform/sdl/frame_damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// The upper 32 bits stay zero, so two floats can share one 64-bit value.
uint64_t Bits(float v) {
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

}  // namespace

void FrameDamage::Begin(int w, int h, uint64_t seed) {
    const bool sameSize = w == width && h == height;
    width = w;
    height = h;
    tilesX = (w + TILE_PX - 1) / TILE_PX;
    tilesY = (h + TILE_PX - 1) / TILE_PX;
    // Emptying `previous` makes Finish mark everything even when the tile count is unchanged, as
    // when a width goes from 100 to 110 (4 tiles both times).
    if (!sameSize) previous.clear();
    current.assign(static_cast<size_t>(tilesX) * static_cast<size_t>(tilesY), Fold(0, seed));
    prefix.clear();
    wholes.clear();
    vertexDigests.clear();
}

// Boxes exclude x1 and y1, hence the -1: columns 0 to 32 meet tile 0 only, 0 to 33 meet tiles 0
// and 1. The early return also keeps an empty box from reaching a tile.
template <typename F>
void FrameDamage::ForTiles(const PixelRect& box, F&& f) {
    const int x0 = std::max(0, box.x0), y0 = std::max(0, box.y0);
    const int x1 = std::min(width, box.x1), y1 = std::min(height, box.y1);
    if (x0 >= x1 || y0 >= y1) return;
    const int tx0 = x0 / TILE_PX, tx1 = (x1 - 1) / TILE_PX, ty0 = y0 / TILE_PX, ty1 = (y1 - 1) / TILE_PX;
    for (int ty = ty0; ty <= ty1; ++ty)
        for (int tx = tx0; tx <= tx1; ++tx) f(static_cast<size_t>(ty) * static_cast<size_t>(tilesX) + static_cast<size_t>(tx));
}

void FrameDamage::Add(const PixelRect& box, uint64_t digest) {
    ForTiles(box, [&](size_t t) { current[t] = Fold(current[t], digest); });
}

void FrameDamage::AddWhole(const PixelRect& box, uint64_t digest) {
    Add(box, digest);
    wholes.push_back(box);
}

void FrameDamage::AddTriangles(const std::vector<DrawVertex>& vertices, const uint32_t* indices, uint32_t count) {
    // Each corner's digest once (corners are shared by several triangles), then per triangle.
    if (vertexDigests.size() < vertices.size()) {
        const size_t from = vertexDigests.size();
        vertexDigests.resize(vertices.size());
        for (size_t v = from; v < vertices.size(); ++v) {
            const DrawVertex& p = vertices[v];
            vertexDigests[v] = Fold(Fold(Fold(0, Bits(p.position.x) | Bits(p.position.y) << 32), Bits(p.color.r) | Bits(p.color.g) << 32),
                                    Bits(p.color.b) | Bits(p.color.a) << 32);
        }
    }
    for (uint32_t i = 0; i + 2 < count; i += 3) {
        const uint32_t ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
        const Vec2 a = vertices[ia].position, b = vertices[ib].position, c = vertices[ic].position;
        const float lx = std::min({a.x, b.x, c.x}), hx = std::max({a.x, b.x, c.x});
        const float ly = std::min({a.y, b.y, c.y}), hy = std::max({a.y, b.y, c.y});
        // What the rasteriser can touch (with slack: truncation rounds towards zero); far or
        // broken corners count as covering the whole target.
        PixelRect box{0, 0, width, height};
        // The limits keep the casts within int. Corners spanning 40.7 to 60.2 give x0 = 38 and x1
        // = 63.
        if (lx > -1e6f && ly > -1e6f && hx < 1e6f && hy < 1e6f)
            box = {static_cast<int>(lx) - 2, static_cast<int>(ly) - 2, static_cast<int>(hx) + 3, static_cast<int>(hy) + 3};
        // Each corner is weighted differently, so the same corners in another order give another
        // digest.
        Add(box, (vertexDigests[ia] * 0x9E3779B97F4A7C15ull) ^ (vertexDigests[ib] * 0xC2B2AE3D27D4EB4Full) ^ vertexDigests[ic]);
    }
}

void FrameDamage::MarkAll() { std::fill(damaged.begin(), damaged.end(), uint8_t{1}); }

double FrameDamage::Finish(bool comparable, ClipRegion& region) {
    damaged.assign(current.size(), 0);
    if (!comparable || previous.size() != current.size()) {
        MarkAll();
    } else {
        for (size_t t = 0; t < current.size(); ++t) damaged[t] = current[t] != previous[t];
        // Whatever must be drawn whole takes all its tiles along; that can reach further ones.
        for (bool grew = true; grew;) {
            grew = false;
            for (const PixelRect& box : wholes) {
                bool any = false, all = true;
                ForTiles(box, [&](size_t t) {
                    any = any || damaged[t];
                    all = all && damaged[t];
                });
                if (!any || all) continue;
                ForTiles(box, [&](size_t t) { damaged[t] = 1; });
                grew = true;
            }
        }
    }
    // Must follow the comparison; Begin refills the old storage left in `current`.
    previous.swap(current);

    const size_t count = Region([&](size_t t) { return damaged[t] != 0; }, region);
    return damaged.empty() ? 0.0 : static_cast<double>(count) / static_cast<double>(damaged.size());
}

// The tiles `pick` takes, as bands of runs; returns how many.
template <typename Pick>
size_t FrameDamage::Region(Pick&& pick, ClipRegion& region) const {
    region.bandHeight = TILE_PX;
    // Row ty owns runs bandStart[ty] up to bandStart[ty + 1], so a row without picked tiles still
    // pushes an entry.
    region.bandStart.assign(1, 0);
    region.runs.clear();
    size_t count = 0;
    for (int ty = 0; ty < tilesY; ++ty) {
        const size_t rowStart = static_cast<size_t>(ty) * static_cast<size_t>(tilesX);
        for (int tx = 0; tx < tilesX;) {
            if (!pick(rowStart + static_cast<size_t>(tx))) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < tilesX && pick(rowStart + static_cast<size_t>(end))) ++end;
            count += static_cast<size_t>(end - tx);
            // The last tile may stick out of the target: at width 100, tiles 2 and 3 give the run
            // 64 to 100, not 128.
            region.runs.push_back({tx * TILE_PX, std::min(width, end * TILE_PX)});
            tx = end;
        }
        region.bandStart.push_back(static_cast<uint32_t>(region.runs.size()));
    }
    return count;
}

void FrameDamage::SplitByPrefix(const std::vector<uint64_t>& kept, ClipRegion& redraw, ClipRegion& restore) const {
    // With no mark this frame `prefix` is empty, so no tile holds and all damaged ones go to
    // `redraw`.
    auto holds = [&](size_t t) { return t < kept.size() && t < prefix.size() && kept[t] != 0 && kept[t] == prefix[t]; };
    Region([&](size_t t) { return damaged[t] && !holds(t); }, redraw);
    Region([&](size_t t) { return damaged[t] && holds(t); }, restore);
}

void FrameDamage::KeepPrefix(std::vector<uint64_t>& kept, ClipRegion& region, size_t most) const {
    // After Finish `previous` holds this frame: where it differs from the prefix, the overlay drew.
    // Tiles whose prefix is kept already are being copied back, not drawn: nothing new to keep.
    std::vector<uint8_t>& take = scratchTake;
    take.assign(damaged.size(), 0);
    size_t taken = 0;
    for (size_t t = 0; t < damaged.size() && taken < most; ++t)
        if (t < kept.size() && t < prefix.size() && damaged[t] && previous[t] != prefix[t] && kept[t] != prefix[t]) {
            take[t] = 1;
            // SplitByPrefix has to run before this with the same `kept`: once noted, the tile
            // counts as held and would go to `restore`. Tiles beyond `most` stay unnoted and
            // remain candidates.
            kept[t] = prefix[t];
            ++taken;
        }
    Region([&](size_t t) { return take[t] != 0; }, region);
}

// Valid from Finish until the next Begin, which may change tilesX while `damaged` still has the
// old layout.
bool FrameDamage::Meets(const PixelRect& box) const {
    const int x0 = std::max(0, box.x0), y0 = std::max(0, box.y0);
    const int x1 = std::min(width, box.x1), y1 = std::min(height, box.y1);
    if (x0 >= x1 || y0 >= y1) return false;
    for (int ty = y0 / TILE_PX; ty <= (y1 - 1) / TILE_PX; ++ty)
        for (int tx = x0 / TILE_PX; tx <= (x1 - 1) / TILE_PX; ++tx)
            if (damaged[static_cast<size_t>(ty) * static_cast<size_t>(tilesX) + static_cast<size_t>(tx)]) return true;
    return false;
}

}  // namespace engine
