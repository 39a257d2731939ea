#pragma once
// PNG files of read-back frames, at a chosen zlib level: screenshots for tests and tools are
// written fast (a screenshot run spends most of its time compressing otherwise); pictures
// kept in the repository may be squeezed harder.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// zlib levels: 1 is several times faster than the library's default (6) for a slightly
/// larger file; 9 is the smallest.
constexpr int PNG_FAST = 1;
constexpr int PNG_DEFAULT = 6;
constexpr int PNG_SMALLEST = 9;

/// Writes `width` x `height` pixels (0xAARRGGBB, rows from the top) as an 8-bit PNG: RGB when
/// every pixel is opaque, RGBA otherwise. `level` is clamped to 0..9. False, with `error`
/// set, when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels, int level,
              std::string& error);

}  // namespace engine
