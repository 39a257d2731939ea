#include "engine/platform/sdl/background_prefault.h"

#include <cstdint>
#include <system_error>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace engine {

void BackgroundPrefault::Start(void* memory, std::size_t bytes) {
    Finish();
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(MADV_POPULATE_WRITE)
    if (!memory || bytes == 0) return;
    // madvise wants whole pages; the pages the range only partly covers are mapped in too.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(memory) & ~(page - 1);
    const std::size_t length = reinterpret_cast<std::uintptr_t>(memory) + bytes - first;
    try {
        // Populating page tables changes no byte of the memory, and a range unmapped meanwhile
        // only makes the call fail (a kernel before 5.14 fails it too): nothing to check.
        worker = std::thread([first, length] { madvise(reinterpret_cast<void*>(first), length, MADV_POPULATE_WRITE); });
    } catch (const std::system_error&) {
        // No thread to be had: the first frame maps the pages itself, as it always could.
    }
#else
    (void)memory;
    (void)bytes;
#endif
}

void BackgroundPrefault::Finish() {
    if (worker.joinable()) worker.join();
}

}  // namespace engine
