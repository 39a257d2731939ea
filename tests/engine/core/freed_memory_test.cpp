// Freed memory goes back to the system: pieces freed under a block still in use (which keeps
// the heap from shrinking on its own) and blocks of a megabyte or more.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/freed_memory.h"

namespace engine {
namespace {

#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// Runs first: the test after it leaves free heap that a large block could be carved from.
TEST(FreedMemory, LargeBlocksGoBackAsSoonAsTheyAreFreed) {
    MapLargeBlocksApart();
    // Freeing a block once raises glibc's own threshold to its size; the fixed one stays put.
    { std::vector<char> first(24 << 20, 1); }
    const double before = ResidentMegabytes();
    auto track = std::make_unique<std::vector<char>>(20 << 20, 1);
    std::unique_ptr<char[]> pin(new char[4000]);
    EXPECT_GT(ResidentMegabytes(), before + 15);
    track.reset();
    EXPECT_LT(ResidentMegabytes(), before + 2);
}

TEST(FreedMemory, PiecesFreedUnderABlockStillInUseGoBack) {
    // 64 MB in small pieces, each written so its pages are really held; the last one, above
    // the others, stays, so the heap cannot shrink past it on its own.
    std::vector<std::unique_ptr<char[]>> pieces;
    for (int i = 0; i < 64 * 256; ++i) {
        pieces.emplace_back(new char[4000]);
        for (int k = 0; k < 4000; k += 512) pieces.back()[k] = static_cast<char>(k);
    }
    const std::unique_ptr<char[]> pin = std::move(pieces.back());
    pieces.pop_back();
    pieces.clear();
    const double freed = ResidentMegabytes();
    ReturnFreedMemory();
    EXPECT_LT(ResidentMegabytes(), freed - 40);
}
#endif

}  // namespace
}  // namespace engine
