#include "engine/platform/sdl/background_prefault.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

#if defined(__linux__) && defined(MADV_POPULATE_WRITE)

struct Mapping {
    explicit Mapping(size_t bytes) : bytes(bytes) {
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        memory = p == MAP_FAILED ? nullptr : static_cast<uint8_t*>(p);
        // Page by page, as a window surface's shared memory comes: one write maps one page.
        if (memory) madvise(memory, bytes, MADV_NOHUGEPAGE);
    }
    ~Mapping() {
        if (memory) munmap(memory, bytes);
    }
    size_t ResidentPages() const {
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        std::vector<unsigned char> in((bytes + page - 1) / page);
        if (mincore(memory, bytes, in.data()) != 0) return 0;
        size_t n = 0;
        for (unsigned char c : in) n += c & 1;
        return n;
    }
    uint8_t* memory = nullptr;
    size_t bytes;
};

bool KernelPopulates() {
    Mapping probe(1 << 16);
    return probe.memory && madvise(probe.memory, probe.bytes, MADV_POPULATE_WRITE) == 0;
}

TEST(BackgroundPrefault, MapsEveryPageInAndLeavesTheBytesAsTheyWere) {
    if (!KernelPopulates()) GTEST_SKIP() << "this kernel cannot populate page tables";
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    Mapping surface(2048 * page);
    ASSERT_NE(surface.memory, nullptr);
    // A few pages already drawn into, the way a frame may start while the pages come in.
    for (size_t i = 0; i < surface.bytes; i += 97 * page) std::memset(surface.memory + i, 0xA5, page);
    const size_t drawnBefore = surface.ResidentPages();
    ASSERT_LT(drawnBefore, 2048u);

    BackgroundPrefault prefault;
    // An unaligned range, as a surface's pixels may start: its first and last pages count too.
    prefault.Start(surface.memory + 100, surface.bytes - 200);
    prefault.Finish();

    EXPECT_EQ(surface.ResidentPages(), 2048u);
    for (size_t i = 0; i < surface.bytes; i += page) {
        const uint8_t expected = (i / page) % 97 == 0 ? 0xA5 : 0;
        ASSERT_EQ(surface.memory[i], expected) << "page " << i / page;
        ASSERT_EQ(surface.memory[i + page - 1], expected) << "page " << i / page;
    }
}

TEST(BackgroundPrefault, ARangeGoneMeanwhileIsNoFault) {
    BackgroundPrefault prefault;
    {
        Mapping gone(4096 * static_cast<size_t>(sysconf(_SC_PAGESIZE)));
        ASSERT_NE(gone.memory, nullptr);
        prefault.Start(gone.memory, gone.bytes);
    }  // unmapped while the pages may still be coming in
    prefault.Finish();
    // Starting again after an unfinished start waits for it first.
    Mapping next(64 * static_cast<size_t>(sysconf(_SC_PAGESIZE)));
    prefault.Start(next.memory, next.bytes);
    prefault.Start(next.memory, next.bytes);
}

#endif

TEST(BackgroundPrefault, NothingToMapIsNothingToWaitFor) {
    BackgroundPrefault prefault;
    prefault.Start(nullptr, 1 << 20);
    prefault.Finish();
    prefault.Finish();
}

}  // namespace
}  // namespace engine
