#include "engine/platform/sdl/software_image.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/sdl/pixel_blend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// The first pixel whose centre lies at or after v.
int FirstCentreAtOrAfter(double v) {
    return static_cast<int>(std::clamp(std::ceil(v - 0.5), -1e9, 1e9));
}

// The picture column (or row) under the centre of target pixel p, for a picture of n pixels.
int SourceIndex(int p, double origin, double scale, int n) {
    const int i = static_cast<int>(std::floor((static_cast<double>(p) + 0.5 - origin) / scale));
    return std::clamp(i, 0, n - 1);
}

// Each of n straight-alpha pixels, its alpha times `alpha` / 255, over the row: the same rule as
// BlendPixel, four pixels at a time where SSE2 is there.
void BlendRow(uint32_t* row, const uint32_t* src, int n, uint32_t alpha, uint32_t opaque) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), m257 = _mm_set1_epi16(257),
                  all = _mm_set1_epi16(255), mod = _mm_set1_epi16(static_cast<short>(alpha));
    // The alpha lane of the source counts as 255: out alpha = a 255 + d (255 - a), over 255.
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0), keepColour = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i orOpaque = _mm_set1_epi32(static_cast<int>(opaque));
    auto half = [&](__m128i s, __m128i d) {  // two pixels, 16 bits a channel
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);  // each pixel's alpha in its four lanes
        if (alpha != 255) a = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(a, mod), one), m257);
        const __m128i colour = _mm_or_si128(_mm_and_si128(s, keepColour), alphaLane);
        const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(colour, a), _mm_mullo_epi16(d, _mm_sub_epi16(all, a)));
        return _mm_mulhi_epu16(_mm_add_epi16(sum, one), m257);
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero)) == 0xFFFF) continue;  // all clear
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_or_si128(_mm_packus_epi16(lo, hi), orOpaque));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t p = src[i];
        const uint32_t a = alpha == 255 ? p >> 24 : Div255((p >> 24) * alpha);
        if (a == 0) continue;
        if (a == 255) row[i] = p | opaque;
        else row[i] = BlendPixel(row[i], (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, a, opaque == 0);
    }
}

}  // namespace

PixelRect ImageCover(const ImagePixels& image, const ImagePlacement& at) {
    if (!image.pixels || image.width <= 0 || image.height <= 0 || !(at.scale > 0) || !std::isfinite(at.topLeft.x) ||
        !std::isfinite(at.topLeft.y))
        return {};
    const double x = at.topLeft.x, y = at.topLeft.y, s = at.scale;
    return {FirstCentreAtOrAfter(x), FirstCentreAtOrAfter(y), FirstCentreAtOrAfter(x + image.width * s),
            FirstCentreAtOrAfter(y + image.height * s)};
}

void BlendImage(const PixelTarget& target, const PixelRect& clip, const ImagePixels& image, const ImagePlacement& at,
                uint8_t alpha) {
    if (!target.pixels || alpha == 0) return;
    const PixelRect cover = ImageCover(image, at);
    const PixelRect r{std::max({cover.x0, clip.x0, 0}), std::max({cover.y0, clip.y0, target.firstRow}),
                      std::min({cover.x1, clip.x1, target.width}), std::min({cover.y1, clip.y1, target.height})};
    if (r.Empty()) return;
    const double x = at.topLeft.x, y = at.topLeft.y, s = at.scale;
    thread_local std::vector<int> columns;
    columns.resize(static_cast<size_t>(r.x1 - r.x0));
    for (int px = r.x0; px < r.x1; ++px) columns[static_cast<size_t>(px - r.x0)] = SourceIndex(px, x, s, image.width);
    const uint32_t opaque = target.hasAlpha ? 0 : 0xFF000000u;
    thread_local std::vector<uint32_t> samples;
    samples.resize(columns.size());
    for (int py = r.y0; py < r.y1; ++py) {
        const uint32_t* src = image.pixels + static_cast<ptrdiff_t>(SourceIndex(py, y, s, image.height)) * image.width;
        for (size_t i = 0; i < columns.size(); ++i) samples[i] = src[columns[i]];
        BlendRow(target.Row(py) + r.x0, samples.data(), static_cast<int>(samples.size()), alpha, opaque);
    }
}

}  // namespace engine
