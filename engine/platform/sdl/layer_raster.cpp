#include "engine/platform/sdl/layer_raster.h"

#include "engine/platform/sdl/pixel_blend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

// Premultiplied "over" of n source pixels onto the destination: per channel source +
// destination * (255 - alpha) / 255, the division as ((v + 1) * 257) >> 16, capped at 255.
void Over(uint32_t* dst, const uint32_t* src, int n, bool hasAlpha) {
    // Shared by both loops: the vector loop stops with at most three pixels left and the scalar
    // loop finishes them with the same arithmetic.
    int i = 0;
#if defined(__SSE2__)
    // Two pixels per register, a channel per 16-bit lane: d (255 - a) + 1 stays below 65536.
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), one = _mm_set1_epi16(1), m257 = _mm_set1_epi16(257);
    // For a target without alpha this forces the top byte to 255 whatever the blend gave;
    // otherwise it changes nothing.
    const __m128i opaqueAlpha = _mm_set1_epi32(hasAlpha ? 0 : static_cast<int>(0xFF000000u));
    auto half = [&](__m128i s, __m128i d) {
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        // mulhi keeps the high 16 bits of the product, which is the shift by 16. With d = 200 and
        // alpha 128: 200 * 127 + 1 = 25401, times 257 is 6528057, giving 99.
        const __m128i scaled = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, a)), one), m257);
        return _mm_add_epi16(s, scaled);  // at most 255 + 255: packus caps it
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(_mm_packus_epi16(lo, hi), opaqueAlpha));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t s = src[i], a = s >> 24;
        if (a == 0) continue;
        const uint32_t k = 255 - a, d = dst[i];
        auto over = [k](uint32_t sc, uint32_t dc) { return std::min(255u, sc + ((dc * k * 257 + 257) >> 16)); };
        const uint32_t outA = hasAlpha ? over(a, d >> 24) : 0xFFu;
        dst[i] = (outA << 24) | (over((s >> 16) & 0xFF, (d >> 16) & 0xFF) << 16) | (over((s >> 8) & 0xFF, (d >> 8) & 0xFF) << 8) |
                 over(s & 0xFF, d & 0xFF);
    }
}

// One premultiplied colour "over" n pixels, by the same rule, a chunk at a time.
void OverUniform(uint32_t* dst, uint32_t colour, int n, bool hasAlpha) {
    constexpr int CHUNK = 64;
    uint32_t source[CHUNK];
    std::fill(source, source + CHUNK, colour);
    for (int i = 0; i < n; i += CHUNK) Over(dst + i, source, std::min(CHUNK, n - i), hasAlpha);
}

constexpr int BAND_ROWS = 32;

}  // namespace

// The extent comes from corners a and r, which lie opposite each other. It is written even when
// the upright test fails, so use it only after a true result.
bool IsUniformRect(const std::vector<DrawVertex>& vertices, const uint32_t* colors, const uint32_t* t, Vec2& lo, Vec2& hi) {
    if (t[3] != t[0] || t[4] != t[2]) return false;
    const uint32_t c = colors[t[0]];
    if (colors[t[1]] != c || colors[t[2]] != c || colors[t[5]] != c) return false;
    const Vec2 a = vertices[t[0]].position, b = vertices[t[1]].position, r = vertices[t[2]].position, d = vertices[t[5]].position;
    // The corners may run round either way, with a to b horizontal or vertical. Comparisons are
    // exact, so a slightly turned rectangle stays a pair of triangles.
    const bool upright = (a.y == b.y && b.x == r.x && r.y == d.y && d.x == a.x) || (a.x == b.x && b.y == r.y && r.x == d.x && d.y == a.y);
    lo = {std::min(a.x, r.x), std::min(a.y, r.y)};
    hi = {std::max(a.x, r.x), std::max(a.y, r.y)};
    return upright;
}

bool UniformRectPixels(const std::vector<DrawVertex>& vertices, const uint32_t* colors, const uint32_t* t, PixelRect& out) {
    Vec2 lo, hi;
    if (!IsUniformRect(vertices, colors, t, lo, hi)) return false;
    // The far edges are exclusive. Both sides use the same rounding, so rectangles sharing an edge
    // get the same integer there and neither overlap nor leave a gap.
    out = {FirstPixelAfter(lo.x), FirstPixelAfter(lo.y), FirstPixelAfter(hi.x), FirstPixelAfter(hi.y)};
    return true;
}

namespace {

uint8_t AlphaOf(uint32_t color) {  // SDL_Color bytes: r, g, b, a in memory
    uint8_t c[4];
    std::memcpy(c, &color, 4);
    return c[3];
}

bool Finite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// One thing to draw, in drawing order: a triangle (its indices from `first`) or an upright
// one-colour rectangle, with the pixels of the picture it can touch.
struct Piece {
    PixelRect box;
    bool rect = false;
    uint32_t first = 0;  // a triangle's
    uint32_t color = 0;  // a rectangle's
};

// The picture's shapes in drawing order, upright one-colour rectangles told from triangles as
// when drawn live; shapes that draw nothing (wholly clear, or with a corner off any number) left out.
std::vector<Piece> Pieces(const DrawList& content, const std::vector<DrawVertex>& vertices, const uint32_t* colors, int width,
                          int height) {
    std::vector<Piece> pieces;
    pieces.reserve(content.Indices().size() / 3);
    const uint32_t* indices = content.Indices().data();
    auto keep = [&](Piece piece) {
        piece.box = {std::max(0, piece.box.x0), std::max(0, piece.box.y0), std::min(width, piece.box.x1), std::min(height, piece.box.y1)};
        if (!piece.box.Empty()) pieces.push_back(piece);
    };
    for (const DrawCommand& c : content.Commands()) {
        const uint32_t end = c.first + c.count;
        for (uint32_t t = c.first; t + 2 < end;) {
            Piece piece;
            if (t + 6 <= end && UniformRectPixels(vertices, colors, indices + t, piece.box)) {
                piece.rect = true;
                piece.color = colors[indices[t]];
                if (AlphaOf(piece.color) != 0) keep(piece);
                t += 6;
                continue;
            }
            piece.first = t;
            t += 3;
            const uint32_t* corner = indices + piece.first;
            const Vec2 a = vertices[corner[0]].position, b = vertices[corner[1]].position, d = vertices[corner[2]].position;
            if (!Finite(a) || !Finite(b) || !Finite(d)) continue;  // never drawn
            if ((AlphaOf(colors[corner[0]]) | AlphaOf(colors[corner[1]]) | AlphaOf(colors[corner[2]])) == 0) continue;  // wholly clear
            // The box the rasteriser clips the triangle to: a pixel wider than its corners.
            piece.box = {static_cast<int>(std::floor(std::min({a.x, b.x, d.x}))) - 1, static_cast<int>(std::floor(std::min({a.y, b.y, d.y}))) - 1,
                         static_cast<int>(std::ceil(std::max({a.x, b.x, d.x}))) + 1, static_cast<int>(std::ceil(std::max({a.y, b.y, d.y}))) + 1};
            keep(piece);
        }
    }
    return pieces;
}

}  // namespace

bool LayerRaster::Rasterise(const DrawList& content, int screenWidth, int screenHeight) {
    rasterised = true;
    cacheable = false;
    pixels.clear();
    runs.clear();
    rows.clear();
    widestOpaque.clear();
    // Texts and nested layers are drawn by other means: such a layer is played back.
    for (const DrawCommand& c : content.Commands())
        if (c.type != DrawCommandType::Triangles) return false;
    const std::vector<DrawVertex>& vertices = content.Vertices();
    if (vertices.empty()) return false;
    Vec2 lo = vertices[0].position, hi = lo;
    for (const DrawVertex& v : vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    // Pictures far larger than the screen (terrain reaching out of sight) are cheaper live.
    const double w = std::ceil(hi.x) - std::floor(lo.x) + 2, h = std::ceil(hi.y) - std::floor(lo.y) + 2;
    if (!(w * h <= 4.0 * screenWidth * screenHeight) || w > 16384 || h > 16384) return false;
    x = static_cast<int>(std::floor(lo.x)) - 1;
    y = static_cast<int>(std::floor(lo.y)) - 1;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    std::vector<DrawVertex> shifted(vertices.size());
    std::vector<uint32_t> colors(vertices.size());
    const Vec2 origin{static_cast<float>(x), static_cast<float>(y)};
    for (size_t i = 0; i < vertices.size(); ++i) {
        shifted[i] = {vertices[i].position - origin, vertices[i].color};
        const Color& c = vertices[i].color;
        const uint8_t bytes[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
        std::memcpy(&colors[i], bytes, sizeof bytes);
    }
    // Drawn a band of rows at a time (a clipped drawing gives exactly the pixels of a whole
    // one), each band kept as runs before the next: a full-screen picture never needs a
    // full-screen buffer of its own, nor the fresh memory for one.
    const std::vector<Piece> pieces = Pieces(content, shifted, colors.data(), width, height);
    const int bands = (height + BAND_ROWS - 1) / BAND_ROWS;
    // Each piece filed under every band it can touch, in drawing order: a band draws only its own.
    std::vector<uint32_t> bandStart(static_cast<size_t>(bands) + 1, 0);
    for (const Piece& piece : pieces)
        for (int b = piece.box.y0 / BAND_ROWS; b <= (piece.box.y1 - 1) / BAND_ROWS; ++b) ++bandStart[static_cast<size_t>(b) + 1];
    for (int b = 0; b < bands; ++b) bandStart[static_cast<size_t>(b) + 1] += bandStart[static_cast<size_t>(b)];
    std::vector<uint32_t> filed(bandStart.back()), next(bandStart.begin(), bandStart.end() - 1);
    for (uint32_t i = 0; i < pieces.size(); ++i)
        for (int b = pieces[i].box.y0 / BAND_ROWS; b <= (pieces[i].box.y1 - 1) / BAND_ROWS; ++b) filed[next[static_cast<size_t>(b)]++] = i;

    std::vector<uint32_t> band(static_cast<size_t>(width) * BAND_ROWS, 0u);
    const uint32_t* indices = content.Indices().data();
    rows.assign(1, 0);
    widestOpaque.assign(static_cast<size_t>(height), Span{0, 0});
    for (int b = 0, top = 0; b < bands; ++b, top += BAND_ROWS) {
        const int bottom = std::min(height, top + BAND_ROWS);
        // Blending onto transparent black with the straight-alpha rule leaves premultiplied
        // colour, and blending further shapes over it composes them the same way. Upright
        // one-colour rectangles are filled by the same rule as when drawn live.
        const PixelTarget raster{band.data(), width, bottom, width, true, top};
        // Only the columns the band's pieces can touch are ever written, so only those are
        // read back and cleared for the next band.
        int x0 = width, x1 = 0;
        for (uint32_t f = bandStart[static_cast<size_t>(b)]; f < bandStart[static_cast<size_t>(b) + 1]; ++f) {
            const Piece& piece = pieces[filed[f]];
            x0 = std::min(x0, piece.box.x0);
            x1 = std::max(x1, piece.box.x1);
            if (piece.rect) BlendRect(raster, piece.box, piece.color);
            else BlendTriangles(raster, shifted, colors.data(), indices + piece.first, 3);
        }
        for (int row = top; row < bottom; ++row) {
            uint32_t* p = band.data() + static_cast<std::ptrdiff_t>(row - top) * width;
            KeepRow(row, p, x0, x1);
            if (x0 < x1) std::fill(p + x0, p + x1, 0u);
        }
    }
    pixels.shrink_to_fit();
    runs.shrink_to_fit();
    cacheable = true;
    return true;
}

// Shorter one-colour stretches are cheaper to keep as pixels than to cut out.
constexpr int MIN_FILL = 16;

namespace {

// Which pixels (premultiplied ARGB) a stretch goes on over, each as a test of one pixel and,
// with SSE2, of four at once (a byte mask of the lanes that pass, as _mm_movemask_epi8 gives).
struct ClearPixels {
    bool operator()(uint32_t v) const { return (v >> 24) == 0; }
#if defined(__SSE2__)
    int operator()(__m128i v) const {
        return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(v, _mm_set1_epi32(static_cast<int>(0xFF000000u))), _mm_setzero_si128()));
    }
#endif
};
struct PixelsEqualTo {
    uint32_t value;
    bool operator()(uint32_t v) const { return v == value; }
#if defined(__SSE2__)
    int operator()(__m128i v) const { return _mm_movemask_epi8(_mm_cmpeq_epi32(v, _mm_set1_epi32(static_cast<int>(value)))); }
#endif
};

// The first of p[from .. to) that fails `pass` (or `to`).
template <typename Pass>
int ScanWhile(const uint32_t* p, int from, int to, Pass pass) {
    int i = from;
#if defined(__SSE2__)
    // Long stretches (a sky's row, the clear around a shape) sixteen at a time, then the four
    // where the stretch ends.
    for (; i + 16 <= to; i += 16) {
        const __m128i* q = reinterpret_cast<const __m128i*>(p + i);
        if ((pass(_mm_loadu_si128(q)) & pass(_mm_loadu_si128(q + 1)) & pass(_mm_loadu_si128(q + 2)) & pass(_mm_loadu_si128(q + 3))) !=
            0xFFFF)
            break;
    }
    for (; i + 4 <= to; i += 4) {
        const int mask = pass(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
        if (mask != 0xFFFF) return i + __builtin_ctz(static_cast<unsigned>(~mask)) / 4;
    }
#endif
    while (i < to && pass(p[i])) ++i;
    return i;
}

}  // namespace

void LayerRaster::KeepRow(int row, const uint32_t* p, int left, int right) {
    auto keep = [&](int from, int to, RunKind kind) {
        if (kind == RunKind::Translucent && runs.size() > rows.back() && runs.back().kind == RunKind::Translucent &&
            runs.back().x1 == from) {
            runs.back().x1 = to;  // the same pixels follow on in `pixels`
        } else {
            runs.push_back({from, to, kind, static_cast<uint32_t>(pixels.size())});
        }
        pixels.insert(pixels.end(), p + from, p + to);
    };
    for (int px = left; px < right;) {
        const uint32_t a = p[px] >> 24;
        int end;
        if (a == 0) {
            end = ScanWhile(p, px + 1, right, ClearPixels{});
        } else {
            // Pixels equal to one another are alike in alpha too: one pass over the stretch of
            // opaque (or translucent) pixels finds its one-colour stretches, kept as their
            // colour, and what lies between, kept as pixels.
            const bool opaque = a == 255;
            const RunKind pixelsKind = opaque ? RunKind::Opaque : RunKind::Translucent;
            int literal = px, i = px;
            for (;;) {
                const int same = ScanWhile(p, i + 1, right, PixelsEqualTo{p[i]});
                if (same - i >= MIN_FILL) {
                    if (literal < i) keep(literal, i, pixelsKind);
                    runs.push_back({i, same, opaque ? RunKind::Fill : RunKind::TranslucentFill, p[i]});
                    literal = same;
                }
                i = same;
                if (i >= right) break;
                const uint32_t next = p[i] >> 24;
                if (opaque ? next != 255 : next == 0 || next == 255) break;
            }
            end = i;
            if (opaque) {
                Span& widest = widestOpaque[static_cast<size_t>(row)];
                if (end - px > widest.x1 - widest.x0) widest = {px, end};
            }
            if (literal < end) keep(literal, end, pixelsKind);
        }
        px = end;
    }
    rows.push_back(static_cast<uint32_t>(runs.size()));
}

uint32_t LayerRaster::PixelAt(int px, int py) const {
    if (!cacheable || py < 0 || py >= height) return 0;
    for (uint32_t i = rows[static_cast<size_t>(py)]; i < rows[static_cast<size_t>(py) + 1]; ++i) {
        const Run& run = runs[i];
        if (px < run.x0 || px >= run.x1) continue;
        const bool fill = run.kind == RunKind::Fill || run.kind == RunKind::TranslucentFill;
        return fill ? run.value : pixels[run.value + static_cast<uint32_t>(px - run.x0)];
    }
    return 0;
}

bool LayerRaster::CoversOpaque(const PixelRect& area, int originX, int originY) const {
    const int left = originX + x, top = originY + y;
    if (!cacheable || area.Empty() || area.y0 < top || area.y1 > top + height) return false;
    for (int row = area.y0; row < area.y1; ++row) {
        const Span& r = widestOpaque[static_cast<size_t>(row - top)];
        if (r.x0 + left > area.x0 || r.x1 + left < area.x1) return false;
    }
    return true;
}

void LayerRaster::CopyTo(const PixelTarget& target, int originX, int originY, const PixelRect& clip) const {
    const int left = originX + x, top = originY + y;
    const int x0 = std::max({0, left, clip.x0}), x1 = std::min({target.width, left + width, clip.x1});
    const int y0 = std::max({0, top, clip.y0}), y1 = std::min({target.height, top + height, clip.y1});
    for (int row = y0; row < y1; ++row) {
        uint32_t* dst = target.pixels + static_cast<std::ptrdiff_t>(row) * target.pitchPixels;
        for (uint32_t i = rows[static_cast<size_t>(row - top)]; i < rows[static_cast<size_t>(row - top) + 1]; ++i) {
            const int from = std::max(x0, runs[i].x0 + left), to = std::min(x1, runs[i].x1 + left);
            if (from >= to) continue;
            const Run& run = runs[i];
            if (run.kind == RunKind::Fill) {
                FillSpan(dst + from, to - from, run.value);
                continue;
            }
            if (run.kind == RunKind::TranslucentFill) {
                OverUniform(dst + from, run.value, to - from, target.hasAlpha);
                continue;
            }
            const uint32_t* src = pixels.data() + run.value + (from - left - run.x0);
            if (run.kind == RunKind::Opaque) std::memcpy(dst + from, src, static_cast<size_t>(to - from) * sizeof(uint32_t));
            else Over(dst + from, src, to - from, target.hasAlpha);
        }
    }
}

}  // namespace engine
