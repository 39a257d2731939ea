#include "engine/platform/sdl/software_triangles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/sdl/layer_raster.h"

namespace engine {
namespace {

// Vertex colours are bytes in the memory order red, green, blue, alpha, so on a little-endian
// machine alpha is the top byte and red the lowest. Canvas pixels are laid out differently, with
// red in bits 16 to 23 and blue lowest, so the two kinds of word must not be compared directly.
uint32_t Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const uint8_t bytes[4] = {r, g, b, a};
    uint32_t word;
    std::memcpy(&word, bytes, 4);
    return word;
}

struct Canvas {
    // These must stay declared before pixels, whose default initialiser reads them: members are
    // initialised in the order of declaration.
    int w = 32, h = 32;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(static_cast<size_t>(w * h), 0xFF000000u);
    Canvas() = default;
    Canvas(int width, int height, uint32_t fill) : w(width), h(height), pixels(static_cast<size_t>(w * h), fill) {}
    // The target points into the vector, so it must not outlive the canvas or a resize of pixels.
    PixelTarget Target(bool alpha = false) { return {pixels.data(), w, h, w, alpha}; }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * w + x)]; }
    int Red(int x, int y) const { return static_cast<int>((At(x, y) >> 16) & 0xFF); }
};

// A square as two triangles at half alpha: its diagonal must be covered once, not twice, and
// the square covers exactly the pixels whose centres lie inside.
TEST(SoftwareTriangles, SharedEdgesAreCoveredOnceAndCentresDecide) {
    // At offset 0.5 both upright sides run through pixel centres, from 4.5 to 14.5. That is 11
    // centres in a row, and one side has to give up its own for the row to keep 10 pixels and the
    // square 100.
    for (float offset : {0.0f, 0.25f, 0.5f}) {
        Canvas c;
        const std::vector<DrawVertex> v{{{4 + offset, 4}, {}}, {{14 + offset, 4}, {}}, {{14 + offset, 14}, {}}, {{4 + offset, 14}, {}}};
        const std::vector<uint32_t> colors(4, Rgba(255, 0, 0, 128));
        const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
        BlendTriangles(c.Target(), v, colors.data(), idx, 6);
        int covered = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const int r = c.Red(x, y);
                if (r == 0) continue;
                ++covered;
                // One coat of alpha 128 over black gives 128; a second coat along the diagonal
                // would give 191.
                EXPECT_NEAR(r, 128, 1) << "pixel " << x << "," << y << " offset " << offset;
            }
        EXPECT_EQ(covered, 100) << offset;
    }
}

TEST(SoftwareTriangles, ColourAndAlphaFollowTheVertices) {
    Canvas c;
    // Opaque red fading to transparent along x, over black.
    const std::vector<DrawVertex> v{{{0, 0}, {}}, {{32, 0}, {}}, {{32, 32}, {}}, {{0, 32}, {}}};
    // Red stays at 255 in all four corners, so the ramp comes from alpha alone.
    const std::vector<uint32_t> colors{Rgba(255, 0, 0, 255), Rgba(255, 0, 0, 0), Rgba(255, 0, 0, 0), Rgba(255, 0, 0, 255)};
    const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    BlendTriangles(c.Target(), v, colors.data(), idx, 6);
    EXPECT_GT(c.Red(0, 16), 245);
    // The centre of pixel 16 is at 16.5, where alpha is 255 * (1 - 16.5 / 32), about 123.5. By the
    // same sum pixel 0 gets about 251 and pixel 31 about 4.
    EXPECT_NEAR(c.Red(16, 16), 124, 4);
    EXPECT_LT(c.Red(31, 16), 10);
    EXPECT_EQ(c.Red(8, 3), c.Red(8, 28));  // a horizontal ramp: rows agree
}

TEST(SoftwareTriangles, NothingIsWrittenOutsideTheTarget) {
    Canvas c;
    // The target lies between two runs of marker words in a single allocation, so a write just
    // before its first pixel or just after its last one changes a marker and is noticed.
    std::vector<uint32_t> guard(64, 0x12345678u);
    std::vector<uint32_t> memory(guard);
    memory.insert(memory.end(), c.pixels.begin(), c.pixels.end());
    memory.insert(memory.end(), guard.begin(), guard.end());
    PixelTarget t{memory.data() + guard.size(), c.w, c.h, c.w, true};
    // The corners lie beyond the target on different sides, two of them millions of pixels away,
    // so spans have to be cut on the way to a 32 by 32 area.
    const std::vector<DrawVertex> v{{{-50, -50}, {}}, {{90, -20}, {}}, {{10, 100}, {}}, {{-1e7f, 5}, {}}, {{3e6f, 40}, {}}};
    const std::vector<uint32_t> colors(5, Rgba(0, 255, 0, 200));
    const uint32_t idx[6] = {0, 1, 2, 3, 4, 2};
    BlendTriangles(t, v, colors.data(), idx, 6);
    for (size_t i = 0; i < guard.size(); ++i) {
        EXPECT_EQ(memory[i], 0x12345678u);
        EXPECT_EQ(memory[memory.size() - 1 - i], 0x12345678u);
    }
}

// The rasteriser's contract written the plain way: every pixel of the target, the three edge
// functions evaluated from the snapped corners in exact integers, the pixel centre inside when
// all are positive or zero on an edge the triangle owns (a top edge or a left edge), the colour
// interpolated from the corners at that centre and blended straight-alpha.
void ReferenceTriangle(Canvas& c, bool hasAlpha, const Vec2 (&p)[3], const uint32_t (&word)[3]) {
    // At 256 steps to a pixel, a coordinate of 9e8 comes to about 2.3e11 steps, and the product of
    // two lengths of that size does not fit in 64 bits. The wider type keeps the edge tests exact
    // for far corners.
    __int128 X[3], Y[3];
    double col[3][4];
    for (int i = 0; i < 3; ++i) {
        X[i] = SnapToSubpixel(p[i].x);
        Y[i] = SnapToSubpixel(p[i].y);
        uint8_t b[4];
        std::memcpy(b, &word[i], 4);
        for (int k = 0; k < 4; ++k) col[i][k] = b[k];
    }
    // Twice the signed area of i, j and the point, positive when the three run clockwise on a
    // screen with y down. Zero means the point is exactly on the line through i and j.
    auto edge = [&](int i, int j, __int128 x, __int128 y) { return (X[j] - X[i]) * (y - Y[i]) - (Y[j] - Y[i]) * (x - X[i]); };
    __int128 area = edge(0, 1, X[2], Y[2]);
    // Corners in one line after snapping cover nothing, and the interpolation below divides by
    // area.
    if (area == 0) return;
    int order[3] = {0, 1, 2};
    // Swapping two corners reverses the winding, so inside means positive on each edge whichever
    // way the caller listed the corners.
    if (area < 0) {
        std::swap(order[1], order[2]);
        area = -area;
    }
    const int a = order[0], b = order[1], d = order[2];
    auto owns = [&](int i, int j) { return (Y[i] == Y[j] && X[j] < X[i]) || Y[j] > Y[i]; };
    // Decided for the whole triangle: a single corner below 255 switches the colour rounding for
    // all its pixels, even those whose alpha comes out as 255.
    const bool opaque = col[0][3] == 255 && col[1][3] == 255 && col[2][3] == 255;
    for (int py = 0; py < c.h; ++py)
        for (int px = 0; px < c.w; ++px) {
            // The centre of pixel 3 is 3 * 256 + 128 = 896 steps from the origin.
            const __int128 cx = __int128{px} * 256 + 128, cy = __int128{py} * 256 + 128;
            // Each value belongs to the edge opposite one corner, in the order a, b, d. The three
            // add up to area, so divided by it they are the weights of those corners in the colour
            // below.
            const __int128 e[3] = {edge(b, d, cx, cy), edge(d, a, cx, cy), edge(a, b, cx, cy)};
            const bool own[3] = {owns(b, d), owns(d, a), owns(a, b)};
            bool inside = true;
            for (int k = 0; k < 3; ++k) inside = inside && (e[k] > 0 || (e[k] == 0 && own[k]));
            if (!inside) continue;
            double v[4];
            for (int k = 0; k < 4; ++k)
                v[k] = (static_cast<double>(e[0]) * col[a][k] + static_cast<double>(e[1]) * col[b][k] + static_cast<double>(e[2]) * col[d][k]) /
                       static_cast<double>(area);
            // Alpha is rounded to the nearest whole number, so 127.6 becomes 128. Adding the half
            // after the clamp cannot lift 255 to 256, because the cast cuts it off again.
            const uint32_t alpha = static_cast<uint32_t>(std::clamp(v[3], 0.0, 255.0) + 0.5);
            if (alpha == 0) continue;
            uint32_t& dst = c.pixels[static_cast<size_t>(py * c.w + px)];
            // Opaque gradients round their colour, blended ones cut it; v / 255 as the blend rule does.
            auto blend = [&](double src, uint32_t under, uint32_t al) {
                const double s = opaque ? std::floor(std::clamp(src, 0.0, 255.0) + 0.5) : std::floor(std::clamp(src, 0.0, 255.0));
                const uint32_t v = static_cast<uint32_t>(s) * al + under * (255 - al);
                // This is v / 255 rounded down, without a division, for v up to 255 * 255. Source
                // 200 at alpha 128 over 100 gives v = 25600 + 12700 = 38300 and a result of 150.
                return ((v + 1) * 257) >> 16;
            };
            const uint32_t outR = blend(v[0], (dst >> 16) & 0xFF, alpha), outG = blend(v[1], (dst >> 8) & 0xFF, alpha),
                           outB = blend(v[2], dst & 0xFF, alpha);
            // Blending 255 over the old alpha adds up coverage: 128 over an empty pixel gives 128.
            // A target without alpha gets an opaque top byte.
            const uint32_t outA = hasAlpha ? blend(255, dst >> 24, alpha) : 0xFF;
            dst = (outA << 24) | (outR << 16) | (outG << 8) | outB;
        }
}

// Worst channel difference between two canvases, and where.
struct Difference {
    int worst = 0, x = -1, y = -1;
};
// Both canvases must have the same size, as the loops take their limits from the first.
Difference Compare(const Canvas& a, const Canvas& b) {
    Difference d;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            for (int shift : {0, 8, 16, 24}) {
                const int p = static_cast<int>((a.At(x, y) >> shift) & 0xFF), q = static_cast<int>((b.At(x, y) >> shift) & 0xFF);
                // The strict comparison keeps the first pixel in row order among equally bad ones;
                // identical canvases leave x and y at -1.
                if (std::abs(p - q) > d.worst) d = {std::abs(p - q), x, y};
            }
    return d;
}

struct Triangle {
    std::string name;
    Vec2 p[3];
    uint32_t c[3];
};

// Shapes picked for what tends to break a fast rasteriser on a 64 by 64 target: centres lying
// exactly on corners and edges, slivers thinner than a pixel, alpha running out to zero, and
// corners so far away that fixed-point products grow huge. The name is printed when a triangle
// fails.
std::vector<Triangle> AdversarialTriangles() {
    const uint32_t red = Rgba(230, 40, 20, 255), glass = Rgba(40, 200, 250, 140), clear = Rgba(40, 200, 250, 0);
    const uint32_t blue = Rgba(20, 60, 240, 255), half = Rgba(250, 250, 20, 128);
    return {
        {"corners on pixel centres", {{4.5f, 4.5f}, {30.5f, 10.5f}, {12.5f, 40.5f}}, {red, red, red}},
        {"corners on pixel corners", {{4, 4}, {30, 4}, {4, 30}}, {glass, glass, glass}},
        {"level top and upright side", {{10.5f, 10.5f}, {40.5f, 10.5f}, {40.5f, 50.5f}}, {half, half, half}},
        {"level bottom", {{10, 50.5f}, {50, 50.5f}, {30, 5.5f}}, {red, blue, red}},
        {"sliver along a row", {{0, 20.5f}, {63, 20.5001f}, {31, 20.49f}}, {red, red, red}},
        {"sliver on a diagonal", {{1, 1}, {60, 60}, {60.02f, 59.97f}}, {glass, glass, glass}},
        {"feather ramp", {{5, 30}, {55, 30.6f}, {5, 31.2f}}, {half, clear, half}},
        {"tiny", {{20.3f, 20.3f}, {20.7f, 20.4f}, {20.5f, 20.8f}}, {red, red, red}},
        {"gradient", {{-3, -2}, {70, 10}, {20, 66}}, {red, blue, Rgba(20, 250, 60, 255)}},
        {"translucent gradient", {{2, 60}, {62, 58}, {30, -4}}, {glass, half, Rgba(255, 0, 255, 30)}},
        {"mostly off the target", {{-40, -40}, {10, -30}, {-30, 12}}, {half, half, half}},
        {"wholly off the target", {{70, 5}, {90, 5}, {80, 30}}, {red, red, red}},
        {"huge", {{-1e5f, -3e4f}, {2e5f, 30}, {32, 1.5e5f}}, {red, blue, red}},
        {"beyond the guard band", {{-4e7f, 20.25f}, {4e7f, 20.75f}, {30.5f, 50.5f}}, {glass, glass, half}},
        {"one far corner", {{3, 3}, {60, 9}, {9e8f, 4e8f}}, {half, half, half}},
    };
}

// Coordinates from -12 to 76 let triangles cross the borders of a 64 by 64 canvas. The kind sets
// the colouring: 0 is flat and opaque, 1 flat with random alpha, 2 a feather, 3 an opaque
// gradient, and 4 and 5 a gradient with random alpha.
std::vector<Triangle> RandomTriangles(int count, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> coord(-12, 76);
    std::uniform_int_distribution<int> byte(0, 255), kind(0, 5);
    std::vector<Triangle> out;
    for (int n = 0; n < count; ++n) {
        Triangle t{"random " + std::to_string(n), {}, {}};
        const int k = kind(rng);
        const uint32_t base = Rgba(static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)),
                                   static_cast<uint8_t>(k == 0 ? 255 : byte(rng)));
        for (int i = 0; i < 3; ++i) {
            // Some corners land on exact halves and quarters, where ties decide.
            t.p[i] = {coord(rng), coord(rng)};
            if (n % 3 == 0) t.p[i] = {std::round(t.p[i].x * 4) / 4, std::round(t.p[i].y * 2) / 2};
            if (k <= 1) t.c[i] = base;  // one colour: opaque or translucent
            else if (k == 2) t.c[i] = i == 0 ? base : (base & 0x00FFFFFFu);  // a feather: alpha to zero
            else
                t.c[i] = Rgba(static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)),
                              static_cast<uint8_t>(k == 3 ? 255 : byte(rng)));
        }
        out.push_back(t);
    }
    return out;
}

// Draws one triangle with both rasterisers over the same noise. A varied background brings out a
// wrong blend weight in channels where plain black could hide it.
void ExpectMatchesReference(const Triangle& t, bool hasAlpha) {
    Canvas fast(64, 64, 0), reference(64, 64, 0);
    std::mt19937 rng(7);
    for (size_t i = 0; i < fast.pixels.size(); ++i) {
        // Without an alpha channel the background starts opaque, matching the top byte the
        // reference writes there.
        const uint32_t under = rng() | (hasAlpha ? 0 : 0xFF000000u);
        fast.pixels[i] = reference.pixels[i] = under;
    }
    const std::vector<DrawVertex> v{{t.p[0], {}}, {t.p[1], {}}, {t.p[2], {}}};
    const uint32_t idx[3] = {0, 1, 2};
    BlendTriangles(fast.Target(hasAlpha), v, t.c, idx, 3);
    ReferenceTriangle(reference, hasAlpha, t.p, t.c);
    const Difference d = Compare(fast, reference);
    // One step is allowed because the reference interpolates in doubles, and a value close to a
    // rounding limit can fall on either side of it.
    EXPECT_LE(d.worst, 1) << t.name << (hasAlpha ? " (with alpha)" : "") << " differs by " << d.worst << " at " << d.x << "," << d.y;
}

TEST(SoftwareTriangles, MatchesThePlainRasteriserOnAdversarialTriangles) {
    for (const Triangle& t : AdversarialTriangles())
        for (bool alpha : {false, true}) ExpectMatchesReference(t, alpha);
}

TEST(SoftwareTriangles, MatchesThePlainRasteriserOnRandomTriangles) {
    for (const Triangle& t : RandomTriangles(400, 11))
        for (bool alpha : {false, true}) ExpectMatchesReference(t, alpha);
}

// A mesh of triangles sharing every inner edge, inner corners jittered onto pixel centres,
// edges and arbitrary points: at half alpha each pixel whose centre lies in the rectangle is
// blended exactly once (a double shows as 191, a gap as 0).
TEST(SoftwareTriangles, AMeshCoversEachPixelOnce) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> jitter(-3.2f, 3.2f);
        constexpr int N = 6;
        constexpr float X0 = 3.25f, Y0 = 2.75f, STEP = 9.5f;
        std::vector<DrawVertex> v;
        for (int j = 0; j <= N; ++j)
            for (int i = 0; i <= N; ++i) {
                Vec2 p{X0 + STEP * static_cast<float>(i), Y0 + STEP * static_cast<float>(j)};
                // Corners on the rim stay put, so the outline remains the exact rectangle from
                // 3.25 to 60.25 across and 2.75 to 59.75 down.
                if (i > 0 && i < N && j > 0 && j < N) {
                    p = p + Vec2{jitter(rng), jitter(rng)};
                    // About half of the inner corners are snapped: y to a row of pixel centres, x
                    // to a pixel border or a centre. Roughly one inner corner in four thus sits
                    // exactly on a centre, where several triangles compete for the same pixel.
                    if (rng() % 2) p = {std::round(p.x) + 0.5f * static_cast<float>(rng() % 2), std::round(p.y) + 0.5f};
                }
                v.push_back({p, {}});
            }
        std::vector<uint32_t> idx;
        for (int j = 0; j < N; ++j)
            for (int i = 0; i < N; ++i) {
                // a, b, c and d go round the cell from its top left corner. A row has N + 1 = 7
                // vertices, so the cell at i = 2, j = 1 has a = 9, b = 10, c = 17 and d = 16.
                const uint32_t a = static_cast<uint32_t>(j * (N + 1) + i), b = a + 1, c = a + N + 2, d = a + N + 1;
                // The diagonal alternates from cell to cell, so inner corners are shared by four
                // or by eight triangles in turn, and the parity of the seed swaps which.
                if ((i + j + static_cast<int>(seed)) % 2) idx.insert(idx.end(), {a, b, c, a, c, d});
                else idx.insert(idx.end(), {a, b, d, b, c, d});
            }
        Canvas c(64, 64, 0xFF000000u);
        const std::vector<uint32_t> colors(v.size(), Rgba(255, 0, 0, 128));
        BlendTriangles(c.Target(), v, colors.data(), idx.data(), static_cast<uint32_t>(idx.size()));
        const float x1 = X0 + STEP * N, y1 = Y0 + STEP * N;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
                // The outline ends on quarters and centres on halves, so no centre can lie on the
                // rim and strict comparisons are enough.
                const bool inside = cx > X0 && cx < x1 && cy > Y0 && cy < y1;
                ASSERT_EQ(c.Red(x, y), inside ? 128 : 0) << "seed " << seed << " pixel " << x << "," << y;
            }
    }
}

// What a clipped draw writes is what the full draw writes inside the clip, value for value,
// so a frame drawn again in part matches one drawn whole.
TEST(SoftwareTriangles, AClippedDrawIsTheFullDrawCut) {
    // The triangles go into one draw and overlap, so a pixel shows the result of several blends
    // and their order counts.
    std::vector<Triangle> triangles = RandomTriangles(120, 5);
    for (const Triangle& t : AdversarialTriangles()) triangles.push_back(t);
    std::vector<DrawVertex> v;
    std::vector<uint32_t> colors, idx;
    for (const Triangle& t : triangles)
        for (int i = 0; i < 3; ++i) {
            idx.push_back(static_cast<uint32_t>(v.size()));
            v.push_back({t.p[i], {}});
            colors.push_back(t.c[i]);
        }
    const auto count = static_cast<uint32_t>(idx.size());
    Canvas full(64, 64, 0xFF203040u);
    BlendTriangles(full.Target(), v, colors.data(), idx.data(), count);

    ClipRegion region;
    // Eight bands of 8 rows cover the 64 rows. The runs of band b go from bandStart[b] up to but
    // not including bandStart[b + 1], which is why the list begins with 0 and ends up one longer
    // than the number of bands.
    region.bandHeight = 8;
    region.bandStart = {0};
    for (int b = 0; b < 8; ++b) {
        // The two conditions mix bands with two runs, one run and none: band 2 has 6 to 15 and 32
        // to 57, while bands 1 and 7 stay empty. The runs of a band are added from left to right
        // without overlap.
        if (b % 3 != 1) region.runs.push_back({3 * b, 3 * b + 9});
        if (b % 2 == 0) region.runs.push_back({30 + b, 57});
        region.bandStart.push_back(static_cast<uint32_t>(region.runs.size()));
    }
    auto inRegion = [&](int x, int y) {
        const int b = y / region.bandHeight;
        for (uint32_t i = region.bandStart[static_cast<size_t>(b)]; i < region.bandStart[static_cast<size_t>(b) + 1]; ++i)
            if (x >= region.runs[i].x0 && x < region.runs[i].x1) return true;
        return false;
    };
    // The upper limits are exclusive, so this covers columns 11 to 46 and rows 5 to 37.
    const PixelRect rect{11, 5, 47, 38};
    Canvas inRect(64, 64, 0xFF203040u), inRuns(64, 64, 0xFF203040u);
    BlendTriangles(inRect.Target(), rect, v, colors.data(), idx.data(), count);
    BlendTriangles(inRuns.Target(), region, v, colors.data(), idx.data(), count);
    int drawn = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool r = x >= rect.x0 && x < rect.x1 && y >= rect.y0 && y < rect.y1;
            // Both halves matter: inside the clip the value must equal the full draw, and outside
            // it the background must be untouched.
            ASSERT_EQ(inRect.At(x, y), r ? full.At(x, y) : 0xFF203040u) << "rect, pixel " << x << "," << y;
            ASSERT_EQ(inRuns.At(x, y), inRegion(x, y) ? full.At(x, y) : 0xFF203040u) << "region, pixel " << x << "," << y;
            drawn += full.At(x, y) != 0xFF203040u;
        }
    EXPECT_GT(drawn, 1000);  // the draw covered the clips, so the comparison says something

    // Far along a wide row the colour must not depend on where the clip starts the row.
    Canvas wide(2000, 6, 0xFF000000u), wideCut(2000, 6, 0xFF000000u);
    // Slightly slanted sides and four different colours and alphas make the shade change along the
    // whole row, so an interpolation error that builds up with distance would show at the far end.
    const std::vector<DrawVertex> band{{{-3, 0}, {}}, {{1999.3f, 0.2f}, {}}, {{1998.1f, 6}, {}}, {{0.4f, 6}, {}}};
    const std::vector<uint32_t> shades{Rgba(0, 10, 250, 200), Rgba(250, 240, 3, 90), Rgba(251, 20, 0, 255), Rgba(3, 250, 9, 17)};
    const uint32_t quad[6] = {0, 1, 2, 0, 2, 3};
    BlendTriangles(wide.Target(), band, shades.data(), quad, 6);
    // The strips lie side by side without overlap, so one canvas serves them all and no pixel is
    // blended by two of them. The last starts at 1976 and its clip runs to 2073, past the right
    // border, so the check stops at 2000.
    for (int x0 = 1200; x0 < 1990; x0 += 97) {
        BlendTriangles(wideCut.Target(), PixelRect{x0, 0, x0 + 97, 6}, band, shades.data(), quad, 6);
        for (int y = 0; y < 6; ++y)
            for (int x = x0; x < std::min(2000, x0 + 97); ++x) ASSERT_EQ(wideCut.At(x, y), wide.At(x, y)) << x << "," << y;
    }
}

// Gentle gradients across a wide band (a sky's, a cloud's, a feather seen along its edge) change
// by a byte or two over many pixels: every row must still show each value it passes through,
// once each, in order, and a row cut by a clip must keep the full row's values.
TEST(SoftwareTriangles, GentleGradientsKeepEveryStepOfTheirRows) {
    struct Case {
        std::string name;
        uint32_t left, right;  // colours at x = 0 and x = 200
        int channelShift;      // the channel that changes, in the target's pixel
        int values;            // how many values it takes along a row
    };
    const std::vector<Case> cases{
        {"opaque, red rising", Rgba(100, 50, 20, 255), Rgba(104, 50, 20, 255), 16, 5},
        {"opaque, blue falling", Rgba(10, 50, 203, 255), Rgba(10, 50, 200, 255), 0, 4},
        {"alpha ramp", Rgba(250, 250, 250, 60), Rgba(250, 250, 250, 63), 16, 4},
        {"translucent, green rising", Rgba(30, 100, 30, 230), Rgba(30, 110, 30, 230), 8, 9},
    };
    const std::vector<DrawVertex> band{{{0, 0}, {}}, {{200, 0}, {}}, {{200, 8}, {}}, {{0, 8}, {}}};
    const uint32_t quad[6] = {0, 1, 2, 0, 2, 3};
    for (const Case& c : cases) {
        const std::vector<uint32_t> colors{c.left, c.right, c.right, c.left};
        Canvas full(200, 8, 0xFF000000u);
        BlendTriangles(full.Target(), band, colors.data(), quad, 6);
        for (int y = 0; y < 8; ++y) {
            int changes = 0;
            for (int x = 1; x < 200; ++x) {
                const int before = static_cast<int>((full.At(x - 1, y) >> c.channelShift) & 0xFF);
                const int now = static_cast<int>((full.At(x, y) >> c.channelShift) & 0xFF);
                ASSERT_LE(std::abs(now - before), 1) << c.name << " at " << x << "," << y;
                changes += now != before;
            }
            EXPECT_EQ(changes, c.values - 1) << c.name << ", row " << y;
        }
        // Clips that start and end inside one step and across several.
        for (const PixelRect clip : {PixelRect{37, 0, 41, 8}, PixelRect{48, 2, 151, 7}, PixelRect{0, 0, 3, 8}}) {
            Canvas cut(200, 8, 0xFF000000u);
            BlendTriangles(cut.Target(), clip, band, colors.data(), quad, 6);
            for (int y = clip.y0; y < clip.y1; ++y)
                for (int x = clip.x0; x < clip.x1; ++x) ASSERT_EQ(cut.At(x, y), full.At(x, y)) << c.name << " at " << x << "," << y;
        }
    }
}

// A one-colour upright rectangle is filled by a rule of its own (fast), which must give the
// pixels its two triangles would, ties included, so a rectangle and its rim never overlap.
TEST(SoftwareTriangles, ARectangleFillsWhatItsTrianglesWould) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> coord(-4, 60);
    for (int n = 0; n < 200; ++n) {
        // The corners are not sorted, so x0 may exceed x1 and y0 may exceed y1; mirrored
        // rectangles have to work too.
        float x0 = coord(rng), x1 = coord(rng), y0 = coord(rng), y1 = coord(rng);
        // Odd rounds put x on halves, y0 on a row of centres and y1 on a pixel border, so edges
        // can pass exactly through centres.
        if (n % 2) x0 = std::round(x0 * 2) / 2, x1 = std::round(x1 * 2) / 2, y0 = std::round(y0) + 0.5f, y1 = std::round(y1);
        const std::vector<DrawVertex> v{{{x0, y0}, {}}, {{x1, y0}, {}}, {{x1, y1}, {}}, {{x0, y1}, {}}};
        // Every third rectangle is translucent, since an opaque one would hide a pixel painted
        // twice along the diagonal.
        const uint32_t color = Rgba(200, 100, 50, static_cast<uint8_t>(n % 3 ? 255 : 90));
        const std::vector<uint32_t> colors(4, color);
        const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
        Canvas byTriangles(64, 64, 0xFF000000u), byRect(64, 64, 0xFF000000u);
        BlendTriangles(byTriangles.Target(), v, colors.data(), idx, 6);
        PixelRect rect;
        // Must recognise the two triangles as one single-colour rectangle and hand back its pixel
        // range, which BlendRect then fills.
        ASSERT_TRUE(UniformRectPixels(v, colors.data(), idx, rect));
        BlendRect(byRect.Target(), rect, color);
        const Difference d = Compare(byTriangles, byRect);
        // No step of tolerance here: rectangles and triangles can meet in one picture, so their
        // pixels must be identical.
        ASSERT_EQ(d.worst, 0) << "rectangle " << x0 << "," << y0 << " - " << x1 << "," << y1 << " at " << d.x << "," << d.y;
    }
}

}  // namespace
}  // namespace engine
