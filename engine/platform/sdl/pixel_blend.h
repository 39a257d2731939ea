#pragma once
// The one "blend" rule every software drawing here uses (triangles, rectangles, texts), so what
// is drawn in pieces matches what is drawn whole and kept layers match live drawing.
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

/// v / 255 for v = src * alpha + dst * (255 - alpha), as ((v + 1) * 257) >> 16: exact at
/// multiples of 255.
inline uint32_t Div255(uint32_t v) { return ((v + 1) * 257) >> 16; }

/// Straight-alpha colour (r, g, b at alpha ai, bytes) over the pixel d (0xAARRGGBB); a target
/// without alpha keeps 0xFF there.
inline uint32_t BlendPixel(uint32_t d, uint32_t r, uint32_t g, uint32_t b, uint32_t ai, bool hasAlpha) {
    const uint32_t k = 255 - ai;
    const uint32_t outR = Div255(r * ai + ((d >> 16) & 0xFF) * k), outG = Div255(g * ai + ((d >> 8) & 0xFF) * k),
                   outB = Div255(b * ai + (d & 0xFF) * k);
    const uint32_t outA = hasAlpha ? Div255(ai * 255 + (d >> 24) * k) : 0xFFu;
    return (outA << 24) | (outR << 16) | (outG << 8) | outB;
}

/// n pixels set to `word`.
inline void FillSpan(uint32_t* p, int n, uint32_t word) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi32(static_cast<int>(word));
    for (; i + 8 <= n; i += 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i + 4), v);
    }
#endif
    for (; i < n; ++i) p[i] = word;
}

}  // namespace engine
