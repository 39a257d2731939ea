#include "engine/platform/sdl/frame_damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

uint64_t Bits(float v) {
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

uint64_t Byte(float v) { return static_cast<uint64_t>(Clamp01(v) * 255.0f + 0.5f); }

// A corner's colour as the player sees it (bytes), with OPAQUE set when its alpha is 255.
constexpr uint64_t OPAQUE = 1ull << 32;
uint64_t Shade(const Color& c) {
    return (Byte(c.a) == 255 ? OPAQUE : 0) | Byte(c.r) << 16 | Byte(c.g) << 8 | Byte(c.b);
}

// Two triangles (a, b, c), (a, c, d) whose corners make an upright rectangle: together they
// cover the pixels whose centres lie inside it, however the player groups them.
bool UprightPair(const std::vector<DrawVertex>& vertices, const uint32_t* t, PixelRect& pixels) {
    if (t[3] != t[0] || t[4] != t[2]) return false;
    const Vec2 a = vertices[t[0]].position, b = vertices[t[1]].position, r = vertices[t[2]].position, d = vertices[t[5]].position;
    const bool upright = (a.y == b.y && b.x == r.x && r.y == d.y && d.x == a.x) || (a.x == b.x && b.y == r.y && r.x == d.x && d.y == a.y);
    if (!upright || !(std::fabs(a.x) < 1e6f && std::fabs(a.y) < 1e6f && std::fabs(r.x) < 1e6f && std::fabs(r.y) < 1e6f)) return false;
    pixels = {FirstPixelAfter(std::min(a.x, r.x)), FirstPixelAfter(std::min(a.y, r.y)), FirstPixelAfter(std::max(a.x, r.x)),
              FirstPixelAfter(std::max(a.y, r.y))};
    return true;
}

}  // namespace

void FrameDamage::Begin(int w, int h, uint64_t seed) {
    const bool sameSize = w == width && h == height;
    width = w;
    height = h;
    tilesX = (w + TILE_PX - 1) / TILE_PX;
    tilesY = (h + TILE_PX - 1) / TILE_PX;
    if (!sameSize) previous.clear();
    current.assign(static_cast<size_t>(tilesX) * static_cast<size_t>(tilesY), Fold(0, seed));
    prefix.clear();
    coverSlot.assign(current.size(), -1);
    coverTiles.clear();
    wholes.clear();
    vertexDigests.clear();
    vertexShades.clear();
}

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
        vertexShades.resize(vertices.size());
        for (size_t v = from; v < vertices.size(); ++v) {
            const DrawVertex& p = vertices[v];
            vertexDigests[v] = Fold(Fold(Fold(0, Bits(p.position.x) | Bits(p.position.y) << 32), Bits(p.color.r) | Bits(p.color.g) << 32),
                                    Bits(p.color.b) | Bits(p.color.a) << 32);
            vertexShades[v] = Shade(p.color);
        }
    }
    auto opaqueTriangle = [&](const uint32_t* t) { return (vertexShades[t[0]] & vertexShades[t[1]] & vertexShades[t[2]] & OPAQUE) != 0; };
    // Opaque triangles write their pixels without reading what lies under them. Where a run of
    // them covers a tile whole, the tile shows the run alone: it starts again from what the run
    // draws there, and from its colour alone when that is one colour (a large shape that
    // drifts, a cloud, changes only the tiles along its rim).
    uint32_t runStart = 0;
    for (uint32_t i = 0; i + 2 < count;) {
        const uint32_t* tri = indices + i;
        AddTriangle(vertices, tri);
        if (!opaqueTriangle(tri)) {
            EndCoverRun(vertices, indices + runStart, i - runStart);
            i += 3;
            runStart = i;
            continue;
        }
        PixelRect rect;
        if (i + 6 <= count && opaqueTriangle(tri + 3) && UprightPair(vertices, tri, rect)) {
            AddTriangle(vertices, tri + 3);
            CoverPixels(rect);
            i += 6;
            continue;
        }
        i += 3;
    }
    EndCoverRun(vertices, indices + runStart, count / 3 * 3 - runStart);
}

PixelRect FrameDamage::TriangleBox(const std::vector<DrawVertex>& vertices, const uint32_t* tri) const {
    const Vec2 a = vertices[tri[0]].position, b = vertices[tri[1]].position, c = vertices[tri[2]].position;
    const float lx = std::min({a.x, b.x, c.x}), hx = std::max({a.x, b.x, c.x});
    const float ly = std::min({a.y, b.y, c.y}), hy = std::max({a.y, b.y, c.y});
    // What the rasteriser can touch (with slack: truncation rounds towards zero); far or
    // broken corners count as covering the whole target.
    if (lx > -1e6f && ly > -1e6f && hx < 1e6f && hy < 1e6f)
        return {static_cast<int>(lx) - 2, static_cast<int>(ly) - 2, static_cast<int>(hx) + 3, static_cast<int>(hy) + 3};
    return {0, 0, width, height};
}

uint64_t FrameDamage::TriangleDigest(const uint32_t* tri) const {
    return (vertexDigests[tri[0]] * 0x9E3779B97F4A7C15ull) ^ (vertexDigests[tri[1]] * 0xC2B2AE3D27D4EB4Full) ^ vertexDigests[tri[2]];
}

void FrameDamage::AddTriangle(const std::vector<DrawVertex>& vertices, const uint32_t* tri) {
    const uint64_t d = TriangleDigest(tri);
    ForTiles(TriangleBox(vertices, tri), [&](size_t t) { current[t] = Fold(current[t], d); });
}

FrameDamage::CoverTile& FrameDamage::CoverAt(size_t tile) {
    int32_t& slot = coverSlot[tile];
    if (slot < 0) {
        slot = static_cast<int32_t>(coverTiles.size());
        CoverTile& fresh = coverTiles.emplace_back();
        fresh.tile = tile;
        // Rows and columns beyond the target's edge count as covered.
        const int tx = static_cast<int>(tile % static_cast<size_t>(tilesX)), ty = static_cast<int>(tile / static_cast<size_t>(tilesX));
        const int rowsIn = std::min(TILE_PX, height - ty * TILE_PX), columnsIn = std::min(TILE_PX, width - tx * TILE_PX);
        const uint32_t outside = columnsIn >= TILE_PX ? 0u : ~((1u << columnsIn) - 1u);
        for (int r = 0; r < TILE_PX; ++r) fresh.rows[r] = r < rowsIn ? outside : ~0u;
    }
    return coverTiles[static_cast<size_t>(slot)];
}

void FrameDamage::CoverPixels(const PixelRect& rect) {
    const int x0 = std::max(0, rect.x0), y0 = std::max(0, rect.y0), x1 = std::min(width, rect.x1), y1 = std::min(height, rect.y1);
    if (x0 >= x1 || y0 >= y1) return;
    ForTiles({x0, y0, x1, y1}, [&](size_t t) {
        const int tx = static_cast<int>(t % static_cast<size_t>(tilesX)) * TILE_PX, ty = static_cast<int>(t / static_cast<size_t>(tilesX)) * TILE_PX;
        const int cx0 = std::max(x0, tx) - tx, cx1 = std::min(x1, tx + TILE_PX) - tx;
        const uint32_t bits = (cx1 - cx0 >= 32 ? ~0u : ((1u << (cx1 - cx0)) - 1u)) << cx0;
        CoverTile& cover = CoverAt(t);
        for (int y = std::max(y0, ty); y < std::min(y1, ty + TILE_PX); ++y) cover.rows[y - ty] |= bits;
    });
}

void FrameDamage::EndCoverRun(const std::vector<DrawVertex>& vertices, const uint32_t* run, uint32_t indexCount) {
    for (const CoverTile& cover : coverTiles) {
        coverSlot[cover.tile] = -1;
        bool whole = true;
        for (uint32_t row : cover.rows) whole = whole && row == ~0u;
        if (!whole) continue;
        // What the run draws on this tile: its one colour, or else each of its triangles there.
        const int tx = static_cast<int>(cover.tile % static_cast<size_t>(tilesX)) * TILE_PX;
        const int ty = static_cast<int>(cover.tile / static_cast<size_t>(tilesX)) * TILE_PX;
        uint64_t digest = 0, colour = NO_COLOUR;
        for (uint32_t i = 0; i + 2 < indexCount; i += 3) {
            const PixelRect box = TriangleBox(vertices, run + i);
            if (box.x1 <= tx || box.x0 >= tx + TILE_PX || box.y1 <= ty || box.y0 >= ty + TILE_PX) continue;
            digest = Fold(digest, TriangleDigest(run + i));
            const uint64_t a = vertexShades[run[i]];
            const bool one = a == vertexShades[run[i + 1]] && a == vertexShades[run[i + 2]];
            colour = one && (colour == NO_COLOUR || colour == a) ? a : MIXED;
        }
        current[cover.tile] = Fold(Fold(0, 0x0C0FE12Eull), colour == MIXED ? digest : colour);
    }
    coverTiles.clear();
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
    previous.swap(current);

    const size_t count = Region([&](size_t t) { return damaged[t] != 0; }, region);
    return damaged.empty() ? 0.0 : static_cast<double>(count) / static_cast<double>(damaged.size());
}

// The tiles `pick` takes, as bands of runs; returns how many.
template <typename Pick>
size_t FrameDamage::Region(Pick&& pick, ClipRegion& region) const {
    region.bandHeight = TILE_PX;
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
            region.runs.push_back({tx * TILE_PX, std::min(width, end * TILE_PX)});
            tx = end;
        }
        region.bandStart.push_back(static_cast<uint32_t>(region.runs.size()));
    }
    return count;
}

void FrameDamage::SplitByPrefix(const std::vector<uint64_t>& kept, ClipRegion& redraw, ClipRegion& restore) const {
    auto holds = [&](size_t t) { return t < kept.size() && t < prefix.size() && kept[t] != 0 && kept[t] == prefix[t]; };
    Region([&](size_t t) { return damaged[t] && !holds(t); }, redraw);
    Region([&](size_t t) { return damaged[t] && holds(t); }, restore);
}

void FrameDamage::KeepPrefix(std::vector<uint64_t>& kept, ClipRegion& region) const {
    // After Finish `previous` holds this frame: where it differs from the prefix, the overlay drew.
    // Tiles whose prefix is kept already are being copied back, not drawn: nothing new to keep.
    auto pick = [&](size_t t) {
        return t < kept.size() && t < prefix.size() && damaged[t] && previous[t] != prefix[t] && kept[t] != prefix[t];
    };
    Region(pick, region);
    for (size_t t = 0; t < damaged.size(); ++t)
        if (pick(t)) kept[t] = prefix[t];
}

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
