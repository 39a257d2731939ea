#include "engine/platform/sdl/software_triangles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {

namespace {

struct Rgba {
    float r, g, b, a;
};

Rgba Unpack(uint32_t word) {
    uint8_t c[4];
    std::memcpy(c, &word, 4);  // SDL_Color order in memory: r, g, b, a
    return {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), static_cast<float>(c[3]) / 255.0f};
}

// An edge owns the pixels on it when it is a top edge or a left edge (for our winding).
bool OwnsEdge(Vec2 from, Vec2 to) { return (from.y == to.y && to.x < from.x) || to.y > from.y; }

void BlendTriangle(const PixelTarget& t, Vec2 p0, Vec2 p1, Vec2 p2, Rgba c0, Rgba c1, Rgba c2) {
    float area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
    if (!(std::fabs(area) > 1e-8f)) return;
    if (area < 0) {  // one winding for the fill rule
        std::swap(p1, p2);
        std::swap(c1, c2);
        area = -area;
    }
    if (c0.a <= 0 && c1.a <= 0 && c2.a <= 0) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
    const int x1 = std::min(t.width - 1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
    const int y1 = std::min(t.height - 1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))));
    if (x0 > x1 || y0 > y1) return;

    // Edge functions w_i(p) for the edge opposite vertex i, positive inside.
    auto edge = [](Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    const Vec2 start{static_cast<float>(x0) + 0.5f, static_cast<float>(y0) + 0.5f};
    float w0Row = edge(p1, p2, start), w1Row = edge(p2, p0, start), w2Row = edge(p0, p1, start);
    const float w0dx = -(p2.y - p1.y), w1dx = -(p0.y - p2.y), w2dx = -(p1.y - p0.y);
    const float w0dy = p2.x - p1.x, w1dy = p0.x - p2.x, w2dy = p1.x - p0.x;
    const bool own0 = OwnsEdge(p1, p2), own1 = OwnsEdge(p2, p0), own2 = OwnsEdge(p0, p1);
    const float inv = 1.0f / area;
    const bool uniform = std::memcmp(&c0, &c1, sizeof c0) == 0 && std::memcmp(&c0, &c2, sizeof c0) == 0;
    const bool opaque = uniform && c0.a >= 1.0f;
    const bool allOpaque = c0.a >= 1.0f && c1.a >= 1.0f && c2.a >= 1.0f;
    // Colour = c2 + b0 (c0 - c2) + b1 (c1 - c2), with b0, b1 stepping linearly across a row.
    const Rgba d0{c0.r - c2.r, c0.g - c2.g, c0.b - c2.b, c0.a - c2.a}, d1{c1.r - c2.r, c1.g - c2.g, c1.b - c2.b, c1.a - c2.a};
    const float s0 = w0dx * inv, s1 = w1dx * inv;
    const float dr = s0 * d0.r + s1 * d1.r, dg = s0 * d0.g + s1 * d1.g, db = s0 * d0.b + s1 * d1.b, da = s0 * d0.a + s1 * d1.a;
    const uint32_t solid = 0xFF000000u | (static_cast<uint32_t>(c0.r) << 16) | (static_cast<uint32_t>(c0.g) << 8) |
                           static_cast<uint32_t>(c0.b);

    for (int y = y0; y <= y1; ++y, w0Row += w0dy, w1Row += w1dy, w2Row += w2dy) {
        uint32_t* row = t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitchPixels;
        // Narrow the row to where all three edge functions can be non-negative, so thin
        // feathers cost their length, not their bounding box (a pixel of slack either side;
        // the exact test below decides).
        float lo = static_cast<float>(x0), hi = static_cast<float>(x1);
        bool empty = false;
        for (auto [w, dx] : {std::pair{w0Row, w0dx}, std::pair{w1Row, w1dx}, std::pair{w2Row, w2dx}}) {
            if (dx > 0) lo = std::max(lo, static_cast<float>(x0) + std::floor(-w / dx) - 1);
            else if (dx < 0) hi = std::min(hi, static_cast<float>(x0) + std::ceil(w / -dx) + 1);
            else if (w < 0) empty = true;
        }
        if (empty || lo > hi) continue;
        const int xs = static_cast<int>(lo), xe = static_cast<int>(hi);
        const float skip = static_cast<float>(xs - x0);
        float w0 = w0Row + w0dx * skip, w1 = w1Row + w1dx * skip, w2 = w2Row + w2dx * skip;
        if (opaque) {
            for (int x = xs; x <= xe; ++x, w0 += w0dx, w1 += w1dx, w2 += w2dx) {
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                if ((w0 == 0 && !own0) || (w1 == 0 && !own1) || (w2 == 0 && !own2)) continue;
                row[x] = solid;
            }
            continue;
        }
        if (allOpaque) {  // a gradient: write, no blend
            const float b0o = w0 * inv, b1o = w1 * inv;
            float r = c2.r + b0o * d0.r + b1o * d1.r, g = c2.g + b0o * d0.g + b1o * d1.g, bl = c2.b + b0o * d0.b + b1o * d1.b;
            for (int x = xs; x <= xe; ++x, w0 += w0dx, w1 += w1dx, w2 += w2dx, r += dr, g += dg, bl += db) {
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                if ((w0 == 0 && !own0) || (w1 == 0 && !own1) || (w2 == 0 && !own2)) continue;
                const auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
                row[x] = 0xFF000000u | (byte(r) << 16) | (byte(g) << 8) | byte(bl);
            }
            continue;
        }
        // Colour steps by a constant per pixel along the row.
        const float b0s = w0 * inv, b1s = w1 * inv;
        float r = c2.r + b0s * d0.r + b1s * d1.r, g = c2.g + b0s * d0.g + b1s * d1.g;
        float bl = c2.b + b0s * d0.b + b1s * d1.b, al = c2.a + b0s * d0.a + b1s * d1.a;
        for (int x = xs; x <= xe; ++x, w0 += w0dx, w1 += w1dx, w2 += w2dx, r += dr, g += dg, bl += db, al += da) {
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            if ((w0 == 0 && !own0) || (w1 == 0 && !own1) || (w2 == 0 && !own2)) continue;
            const int ai = static_cast<int>(std::clamp(al, 0.0f, 1.0f) * 255.0f + 0.5f);
            if (ai <= 0) continue;
            const int k = 255 - ai;
            const uint32_t d = row[x];
            // v / 255 without a division: (v * 257 + 257) >> 16, exact at multiples of 255.
            auto mix = [ai, k](float src, uint32_t dst) {
                const int v = static_cast<int>(std::clamp(src, 0.0f, 255.0f)) * ai + static_cast<int>(dst) * k;
                return static_cast<uint32_t>((v * 257 + 257) >> 16);
            };
            const uint32_t outR = mix(r, (d >> 16) & 0xFF), outG = mix(g, (d >> 8) & 0xFF), outB = mix(bl, d & 0xFF);
            uint32_t outA = 0xFF;
            if (t.hasAlpha) outA = static_cast<uint32_t>(((ai * 255 + static_cast<int>((d >> 24) & 0xFF) * k) * 257 + 257) >> 16);
            row[x] = (outA << 24) | (outR << 16) | (outG << 8) | outB;
        }
    }
}

}  // namespace

void BlendTriangles(const PixelTarget& target, const std::vector<DrawVertex>& vertices, const uint32_t* colors,
                    const uint32_t* indices, uint32_t indexCount) {
    if (!target.pixels || target.width <= 0 || target.height <= 0) return;
    for (uint32_t i = 0; i + 2 < indexCount; i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        BlendTriangle(target, vertices[a].position, vertices[b].position, vertices[c].position, Unpack(colors[a]),
                      Unpack(colors[b]), Unpack(colors[c]));
    }
}

}  // namespace engine
