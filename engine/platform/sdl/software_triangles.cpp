#include "engine/platform/sdl/software_triangles.h"

#include "engine/platform/sdl/pixel_blend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr int SUBPIXEL_BITS = 8;
constexpr int64_t ONE = int64_t{1} << SUBPIXEL_BITS;  // one pixel in fixed point
constexpr int64_t HALF = ONE / 2;
// Corners beyond this (in pixels) are first cut to it, so every edge product fits 64 bits.
constexpr double GUARD_PX = 2097152.0;  // 2^21
// Colour and alpha planes step in 1/65536 of a byte value.
constexpr int PLANE_BITS = 16;
constexpr double PLANE_ONE = 65536.0;

struct Rgba {
    float r, g, b, a;  // 0..255 each
};

Rgba Unpack(uint32_t word) {
    uint8_t c[4];
    std::memcpy(c, &word, 4);  // SDL_Color order in memory: r, g, b, a
    return {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), static_cast<float>(c[3])};
}

struct Corner {
    double x, y;  // pixels
    Rgba c;
};

// Nearest integer, halves away from zero (as llround, without the library call).
inline int64_t Round(double v) { return static_cast<int64_t>(v + (v >= 0 ? 0.5 : -0.5)); }

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// floor(m / t) for an m that grows by `step` every row, kept exactly without a division per row.
struct RowBound {
    int64_t q = 0, r = 0, t = 1, a = 0, b = 0;
    void Init(int64_t m, int64_t divisor, int64_t step) {
        t = divisor;
        q = FloorDiv(m, t);
        r = m - q * t;
        a = FloorDiv(step, t);
        b = step - a * t;
    }
    void Next() {  // without a branch: the carry is data, not a guess
        r += b;
        const int64_t carry = r >= t;
        q += a + carry;
        r -= t & -carry;
    }
};

// One colour at a constant alpha over a span: the source's share is worked out once.
inline void BlendSpanUniform(uint32_t* p, int n, uint32_t r, uint32_t g, uint32_t b, uint32_t ai, bool hasAlpha) {
    const uint32_t k = 255 - ai;
    const uint32_t sr = r * ai + 1, sg = g * ai + 1, sb = b * ai + 1, sa = ai * 255 + 1;
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time, each channel in a 16-bit lane: s + d k stays below 65536, and
    // the high half of (s + d k) * 257 is the same division by 255 as below.
    const __m128i zero = _mm_setzero_si128(), kv = _mm_set1_epi16(static_cast<short>(k)), m257 = _mm_set1_epi16(257);
    const __m128i sv = _mm_set_epi16(static_cast<short>(sa), static_cast<short>(sr), static_cast<short>(sg), static_cast<short>(sb),
                                     static_cast<short>(sa), static_cast<short>(sr), static_cast<short>(sg), static_cast<short>(sb));
    const __m128i opaqueAlpha = _mm_set1_epi32(hasAlpha ? 0 : static_cast<int>(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i lo = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), kv), sv), m257);
        const __m128i hi = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), kv), sv), m257);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_or_si128(_mm_packus_epi16(lo, hi), opaqueAlpha));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t d = p[i];
        const uint32_t outR = ((sr + ((d >> 16) & 0xFF) * k) * 257) >> 16, outG = ((sg + ((d >> 8) & 0xFF) * k) * 257) >> 16,
                       outB = ((sb + (d & 0xFF) * k) * 257) >> 16;
        const uint32_t outA = hasAlpha ? ((sa + (d >> 24) * k) * 257) >> 16 : 0xFFu;
        p[i] = (outA << 24) | (outR << 16) | (outG << 8) | outB;
    }
}

// A value interpolated over the triangle, v(x, y) = v0 + gx (x - x0) + gy (y - y0) at pixel
// centres, stepped in integers along a row from a start that depends only on the triangle and
// the row (never on the clip), so a clipped draw gives the same values as a full one.
struct Plane {
    double v0 = 0, gx = 0, gy = 0;
    int64_t step = 0;
    void Init(double c0, double c1, double c2, const Corner* p, double area) {
        const double d1 = c1 - c0, d2 = c2 - c0;
        gx = (d1 * (p[2].y - p[0].y) - d2 * (p[1].y - p[0].y)) / area;
        gy = (d2 * (p[1].x - p[0].x) - d1 * (p[2].x - p[0].x)) / area;
        v0 = c0 - gx * (p[0].x - 0.5) - gy * (p[0].y - 0.5);  // at pixel (0, 0)'s centre
        step = Round(gx * PLANE_ONE);
    }
    int64_t At(int x, int y) const {
        return Round((v0 + gx * static_cast<double>(x) + gy * static_cast<double>(y)) * PLANE_ONE);
    }
};

inline uint32_t Truncated(int64_t v) { return static_cast<uint32_t>(std::clamp<int64_t>(v >> PLANE_BITS, 0, 255)); }
inline uint32_t Rounded(int64_t v) {
    return static_cast<uint32_t>(std::clamp<int64_t>((v + (int64_t{1} << (PLANE_BITS - 1))) >> PLANE_BITS, 0, 255));
}

// An edge owns the pixels on it when it is a top edge or a left edge (for our winding).
bool OwnsEdge(int64_t fx, int64_t fy, int64_t tx, int64_t ty) { return (fy == ty && tx < fx) || ty > fy; }

void RasteriseTriangle(const PixelTarget& t, const PixelRect& clip, const Corner* in) {
    int64_t X[3], Y[3];
    Corner p[3] = {in[0], in[1], in[2]};
    for (int i = 0; i < 3; ++i) {
        X[i] = Round(p[i].x * static_cast<double>(ONE));
        Y[i] = Round(p[i].y * static_cast<double>(ONE));
    }
    int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (area == 0) return;
    if (area < 0) {  // one winding for the fill rule
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
        std::swap(p[1], p[2]);
        area = -area;
    }
    // Rows whose centres lie within the corners' span.
    const int64_t minY = std::min({Y[0], Y[1], Y[2]}), maxY = std::max({Y[0], Y[1], Y[2]});
    const int64_t minX = std::min({X[0], X[1], X[2]}), maxX = std::max({X[0], X[1], X[2]});
    const int64_t rowFirst = std::max<int64_t>(clip.y0, FloorDiv(minY - HALF, ONE));
    const int64_t rowLast = std::min<int64_t>(clip.y1 - 1, FloorDiv(maxY - HALF, ONE));
    const int64_t colFirst = std::max<int64_t>(clip.x0, FloorDiv(minX - HALF, ONE));
    const int64_t colLast = std::min<int64_t>(clip.x1 - 1, FloorDiv(maxX - HALF, ONE));
    if (rowFirst > rowLast || colFirst > colLast) return;

    // Edge i runs from corner i to corner i + 1. At pixel (px, py):
    // E = dx (py ONE + HALF - Yi) - dy (px ONE + HALF - Xi); inside where E > 0, or E == 0 on
    // an edge it owns. Per row the inside of each slanted edge is a half-line of columns,
    // bounded by floor(m / |s|) where m = E(0, py) - bias and s = E's step per column.
    // A level edge (dy == 0) keeps the rows on its inner side whole: it only narrows the rows.
    int64_t rowStart = rowFirst, rowEnd = rowLast;
    auto edgeAt = [&](int i, int64_t py, int64_t& m, int64_t& s, int64_t& stepY) {
        const int j = (i + 1) % 3;
        const int64_t dx = X[j] - X[i], dy = Y[j] - Y[i];
        const int64_t bias = OwnsEdge(X[i], Y[i], X[j], Y[j]) ? 0 : 1;
        m = dx * (py * ONE + HALF - Y[i]) - dy * (HALF - X[i]) - bias;
        s = -dy * ONE;
        stepY = dx * ONE;
    };
    for (int i = 0; i < 3; ++i) {
        int64_t m, s, stepY;
        edgeAt(i, rowFirst, m, s, stepY);
        if (s != 0) continue;
        // m + stepY (py - rowFirst) >= 0; stepY != 0 since the triangle has an area.
        if (stepY > 0) rowStart = std::max(rowStart, rowFirst - FloorDiv(m, stepY));
        else rowEnd = std::min(rowEnd, rowFirst + FloorDiv(m, -stepY));
    }
    if (rowStart > rowEnd) return;
    RowBound bound[3];
    int64_t lowerSign[3];  // 1 for a bound on the left (columns >= -q), 0 for one on the right
    for (int i = 0; i < 3; ++i) {
        int64_t m, s, stepY;
        edgeAt(i, rowStart, m, s, stepY);
        lowerSign[i] = s > 0;
        if (s > 0) bound[i].Init(m, s, stepY);        // columns >= -floor(m / s)
        else if (s < 0) bound[i].Init(m, -s, stepY);  // columns <= floor(m / -s)
        else bound[i] = {INT64_MAX / 4, 0, 1, 0, 0};  // no bound on the columns
    }

    const Rgba c0 = p[0].c, c1 = p[1].c, c2 = p[2].c;
    const bool sameRgb = c0.r == c1.r && c0.r == c2.r && c0.g == c1.g && c0.g == c2.g && c0.b == c1.b && c0.b == c2.b;
    const bool sameAlpha = c0.a == c1.a && c0.a == c2.a;
    const bool allOpaque = c0.a >= 255 && c1.a >= 255 && c2.a >= 255;
    enum Mode { SOLID, UNIFORM, ALPHA_RAMP, OPAQUE_GRADIENT, GENERAL } mode;
    if (sameRgb && sameAlpha) mode = c0.a >= 255 ? SOLID : UNIFORM;
    else if (sameRgb) mode = ALPHA_RAMP;
    else if (allOpaque) mode = OPAQUE_GRADIENT;
    else mode = GENERAL;
    const uint32_t r = static_cast<uint32_t>(c0.r), g = static_cast<uint32_t>(c0.g), b = static_cast<uint32_t>(c0.b);
    const uint32_t solid = 0xFF000000u | (r << 16) | (g << 8) | b;
    const uint32_t uniformAlpha = static_cast<uint32_t>(c0.a);
    const double areaPx = static_cast<double>(area) / static_cast<double>(ONE * ONE);
    const Corner snapped[3] = {{static_cast<double>(X[0]) / ONE, static_cast<double>(Y[0]) / ONE, c0},
                               {static_cast<double>(X[1]) / ONE, static_cast<double>(Y[1]) / ONE, c1},
                               {static_cast<double>(X[2]) / ONE, static_cast<double>(Y[2]) / ONE, c2}};
    Plane pr, pg, pb, pa;
    if (mode == ALPHA_RAMP || mode == GENERAL) pa.Init(c0.a, c1.a, c2.a, snapped, areaPx);
    if (mode == OPAQUE_GRADIENT || mode == GENERAL) {
        pr.Init(c0.r, c1.r, c2.r, snapped, areaPx);
        pg.Init(c0.g, c1.g, c2.g, snapped, areaPx);
        pb.Init(c0.b, c1.b, c2.b, snapped, areaPx);
    }

    for (int64_t py = rowStart; py <= rowEnd; ++py) {
        int64_t lo = INT64_MIN, hi = INT64_MAX;
        for (int i = 0; i < 3; ++i) {
            const int64_t q = bound[i].q;
            lo = std::max(lo, lowerSign[i] ? -q : INT64_MIN);
            hi = std::min(hi, lowerSign[i] ? INT64_MAX : q);
            bound[i].Next();
        }
        if (lo > hi) continue;
        const int xs = static_cast<int>(std::max<int64_t>(lo, colFirst)), xe = static_cast<int>(std::min<int64_t>(hi, colLast));
        if (xs > xe) continue;
        const int n = xe - xs + 1;
        const int y = static_cast<int>(py);
        uint32_t* row = t.Row(y) + xs;
        if (mode == SOLID) {
            FillSpan(row, n, solid);
            continue;
        }
        if (mode == UNIFORM) {
            if (uniformAlpha > 0) BlendSpanUniform(row, n, r, g, b, uniformAlpha, t.hasAlpha);
            continue;
        }
        // The planes start from the row's first column on the target, clip or not.
        const int ref = static_cast<int>(std::clamp<int64_t>(lo, 0, t.width - 1));
        const int64_t skip = xs - ref;
        // The values step linearly along the row and rounding keeps their order: where a row
        // ends round to the bytes it starts with, every pixel between has them too (a gentle
        // gradient's rows, a feather's along its edge), and the row is one fill or one blend.
        const int64_t last = n - 1;
        if (mode == ALPHA_RAMP) {
            int64_t a = pa.At(ref, y) + skip * pa.step;
            if (const uint32_t ai = Rounded(a); ai == Rounded(a + last * pa.step)) {
                if (ai == 255) FillSpan(row, n, solid);
                else if (ai != 0) BlendSpanUniform(row, n, r, g, b, ai, t.hasAlpha);
                continue;
            }
            for (int i = 0; i < n; ++i, a += pa.step) {
                const uint32_t ai = Rounded(a);
                if (ai == 255) row[i] = solid;
                else if (ai != 0) row[i] = BlendPixel(row[i], r, g, b, ai, t.hasAlpha);
            }
            continue;
        }
        int64_t vr = pr.At(ref, y) + skip * pr.step, vg = pg.At(ref, y) + skip * pg.step, vb = pb.At(ref, y) + skip * pb.step;
        if (mode == OPAQUE_GRADIENT) {
            const uint32_t first = 0xFF000000u | (Rounded(vr) << 16) | (Rounded(vg) << 8) | Rounded(vb);
            if (first == (0xFF000000u | (Rounded(vr + last * pr.step) << 16) | (Rounded(vg + last * pg.step) << 8) |
                          Rounded(vb + last * pb.step))) {
                FillSpan(row, n, first);
                continue;
            }
            for (int i = 0; i < n; ++i, vr += pr.step, vg += pg.step, vb += pb.step)
                row[i] = 0xFF000000u | (Rounded(vr) << 16) | (Rounded(vg) << 8) | Rounded(vb);
            continue;
        }
        int64_t a = pa.At(ref, y) + skip * pa.step;
        if (const uint32_t ai = Rounded(a), tr = Truncated(vr), tg = Truncated(vg), tb = Truncated(vb);
            ai == Rounded(a + last * pa.step) && tr == Truncated(vr + last * pr.step) && tg == Truncated(vg + last * pg.step) &&
            tb == Truncated(vb + last * pb.step)) {
            if (ai != 0) BlendSpanUniform(row, n, tr, tg, tb, ai, t.hasAlpha);
            continue;
        }
        for (int i = 0; i < n; ++i, a += pa.step, vr += pr.step, vg += pg.step, vb += pb.step) {
            const uint32_t ai = Rounded(a);
            if (ai != 0) row[i] = BlendPixel(row[i], Truncated(vr), Truncated(vg), Truncated(vb), ai, t.hasAlpha);
        }
    }
}

// Cuts a triangle reaching beyond the guard band down to it and rasterises the pieces. Each
// edge's crossing is worked out from its corners in a fixed order, so two triangles sharing an
// edge cut it at the same point.
void RasteriseGuarded(const PixelTarget& t, const PixelRect& clip, const Corner* tri) {
    Corner poly[16], next[16];
    int n = 3;
    std::copy(tri, tri + 3, poly);
    auto lerp = [](const Corner& a, const Corner& b, double s) {
        auto mix = [s](float u, float v) { return static_cast<float>(u + (v - u) * s); };
        return Corner{a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s, {mix(a.c.r, b.c.r), mix(a.c.g, b.c.g), mix(a.c.b, b.c.b), mix(a.c.a, b.c.a)}};
    };
    for (int side = 0; side < 4 && n > 0; ++side) {
        const bool vertical = side < 2;  // x = -G, x = +G, y = -G, y = +G
        const double limit = side % 2 == 0 ? -GUARD_PX : GUARD_PX;
        auto inside = [&](const Corner& c) {
            const double v = vertical ? c.x : c.y;
            return side % 2 == 0 ? v >= limit : v <= limit;
        };
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const Corner& a = poly[i];
            const Corner& b = poly[(i + 1) % n];
            const bool ina = inside(a), inb = inside(b);
            if (ina) next[m++] = a;
            if (ina != inb) {
                // Cross from the lexicographically smaller corner, whichever way the edge runs.
                const bool swap = a.x > b.x || (a.x == b.x && a.y > b.y);
                const Corner& u = swap ? b : a;
                const Corner& v = swap ? a : b;
                const double du = vertical ? u.x : u.y, dv = vertical ? v.x : v.y;
                Corner c = lerp(u, v, (limit - du) / (dv - du));
                (vertical ? c.x : c.y) = limit;
                next[m++] = c;
            }
        }
        n = m;
        std::copy(next, next + n, poly);
    }
    for (int i = 1; i + 1 < n; ++i) {
        const Corner piece[3] = {poly[0], poly[i], poly[i + 1]};
        RasteriseTriangle(t, clip, piece);
    }
}

bool Finite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool WithinGuard(const Vec2& v) { return std::fabs(v.x) <= GUARD_PX && std::fabs(v.y) <= GUARD_PX; }

PixelRect CutToTarget(const PixelTarget& t, const PixelRect& r) {
    return {std::max(0, r.x0), std::max(t.firstRow, r.y0), std::min(t.width, r.x1), std::min(t.height, r.y1)};
}

template <typename EachClip>
void ForEachTriangle(const PixelTarget& target, const std::vector<DrawVertex>& vertices, const uint32_t* colors,
                     const uint32_t* indices, uint32_t indexCount, EachClip&& eachClip) {
    if (!target.pixels || target.width <= 0 || target.height <= 0) return;
    for (uint32_t i = 0; i + 2 < indexCount; i += 3) {
        const uint32_t ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
        const Vec2 a = vertices[ia].position, b = vertices[ib].position, c = vertices[ic].position;
        if (!Finite(a) || !Finite(b) || !Finite(c)) continue;
        const Corner tri[3] = {{a.x, a.y, Unpack(colors[ia])}, {b.x, b.y, Unpack(colors[ib])}, {c.x, c.y, Unpack(colors[ic])}};
        if (tri[0].c.a <= 0 && tri[1].c.a <= 0 && tri[2].c.a <= 0) continue;  // wholly clear
        // A box a pixel wider than the corners: what the triangle can touch.
        const PixelRect box{static_cast<int>(std::max(-1.0f, std::min(std::floor(std::min({a.x, b.x, c.x})) - 1, 1e9f))),
                            static_cast<int>(std::max(-1.0f, std::min(std::floor(std::min({a.y, b.y, c.y})) - 1, 1e9f))),
                            static_cast<int>(std::min(1e9f, std::max(std::ceil(std::max({a.x, b.x, c.x})) + 1, -1.0f))),
                            static_cast<int>(std::min(1e9f, std::max(std::ceil(std::max({a.y, b.y, c.y})) + 1, -1.0f)))};
        const bool guarded = !WithinGuard(a) || !WithinGuard(b) || !WithinGuard(c);
        eachClip(box, [&](const PixelRect& clip) {
            if (guarded) RasteriseGuarded(target, clip, tri);
            else RasteriseTriangle(target, clip, tri);
        });
    }
}

}  // namespace

int64_t SnapToSubpixel(float v) { return Round(static_cast<double>(v) * static_cast<double>(ONE)); }

int FirstPixelAfter(float v) {
    const int64_t p = FloorDiv(SnapToSubpixel(v) - HALF, ONE) + 1;
    return static_cast<int>(std::clamp<int64_t>(p, -(int64_t{1} << 30), int64_t{1} << 30));
}

void BlendTriangles(const PixelTarget& target, const std::vector<DrawVertex>& vertices, const uint32_t* colors,
                    const uint32_t* indices, uint32_t indexCount) {
    BlendTriangles(target, PixelRect{0, 0, target.width, target.height}, vertices, colors, indices, indexCount);
}

void BlendTriangles(const PixelTarget& target, const PixelRect& clip, const std::vector<DrawVertex>& vertices,
                    const uint32_t* colors, const uint32_t* indices, uint32_t indexCount) {
    const PixelRect cut = CutToTarget(target, clip);
    if (cut.Empty()) return;
    ForEachTriangle(target, vertices, colors, indices, indexCount, [&](const PixelRect& box, auto&& draw) {
        const PixelRect r{std::max(box.x0, cut.x0), std::max(box.y0, cut.y0), std::min(box.x1, cut.x1), std::min(box.y1, cut.y1)};
        if (!r.Empty()) draw(r);
    });
}

void BlendTriangles(const PixelTarget& target, const ClipRegion& clip, const std::vector<DrawVertex>& vertices,
                    const uint32_t* colors, const uint32_t* indices, uint32_t indexCount) {
    ForEachTriangle(target, vertices, colors, indices, indexCount, [&](const PixelRect& box, auto&& draw) {
        clip.ForEach(CutToTarget(target, box), [&](const PixelRect& r) { draw(r); });
    });
}

void FillPixels(const PixelTarget& target, const PixelRect& rect, uint32_t pixel) {
    const PixelRect r = CutToTarget(target, rect);
    if (r.Empty() || !target.pixels) return;
    for (int y = r.y0; y < r.y1; ++y) FillSpan(target.Row(y) + r.x0, r.x1 - r.x0, pixel);
}

void BlendRect(const PixelTarget& target, const PixelRect& rect, uint32_t color) {
    const PixelRect r = CutToTarget(target, rect);
    if (r.Empty() || !target.pixels) return;
    uint8_t c[4];
    std::memcpy(c, &color, 4);
    if (c[3] == 0) return;
    const uint32_t solid = 0xFF000000u | (uint32_t{c[0]} << 16) | (uint32_t{c[1]} << 8) | c[2];
    for (int y = r.y0; y < r.y1; ++y) {
        uint32_t* row = target.Row(y) + r.x0;
        if (c[3] == 255) FillSpan(row, r.x1 - r.x0, solid);
        else BlendSpanUniform(row, r.x1 - r.x0, c[0], c[1], c[2], c[3], target.hasAlpha);
    }
}

}  // namespace engine
