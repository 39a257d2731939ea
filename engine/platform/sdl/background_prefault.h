#pragma once
// Fresh memory costs a page fault per page the first time it is written: for a window's
// pixels (8 MB at 1920x1080) that is several milliseconds of the first frame. This maps the
// pages in on another thread while the first scene is still being built. It never reads or
// writes the memory itself, so the owner may draw into it, or even free it, at any time;
// only Finish() must come before this object goes.
#include <cstddef>
#include <thread>

namespace engine {

class BackgroundPrefault {
public:
    BackgroundPrefault() = default;
    ~BackgroundPrefault() { Finish(); }
    BackgroundPrefault(const BackgroundPrefault&) = delete;
    BackgroundPrefault& operator=(const BackgroundPrefault&) = delete;

    /// Starts mapping in [memory, memory + bytes) for writing (after finishing an earlier one).
    /// Does nothing where the system cannot do it without touching the memory.
    void Start(void* memory, std::size_t bytes);
    /// Waits for it to end.
    void Finish();

private:
    std::thread worker;
};

}  // namespace engine
