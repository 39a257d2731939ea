#include "engine/platform/sdl/software_image.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/sdl/pixel_blend.h"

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
    for (int py = r.y0; py < r.y1; ++py) {
        const uint32_t* src = image.pixels + static_cast<ptrdiff_t>(SourceIndex(py, y, s, image.height)) * image.width;
        uint32_t* row = target.Row(py) + r.x0;
        for (size_t i = 0; i < columns.size(); ++i) {
            const uint32_t p = src[columns[i]];
            const uint32_t a = alpha == 255 ? p >> 24 : Div255((p >> 24) * alpha);
            if (a == 0) continue;
            if (a == 255) row[i] = p | opaque;
            else row[i] = BlendPixel(row[i], (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, a, target.hasAlpha);
        }
    }
}

}  // namespace engine
