/*
 * Each awaiter notes in the promise of the suspended coroutine what it waits for, and the holder
 * of the handle reads those notes to choose when to resume it. Routine is the move-only owner of
 * the coroutine frame until Release passes the bare handle on. The awaiters read the time and
 * frame through RoutineClock::Current(), and count from zero when it is null.
 */
#pragma once
// Resumable routines as C++20 coroutines, owned by a component:
//   Routine Blink() { while (true) { Toggle(); co_await WaitForSeconds{0.5f}; } }
// They resume on the engine's thread only and end when their owner is hidden or destroyed.
#include "engine/core/coroutine.h"
#include <cstdint>
#include <utility>

namespace engine {

enum class RoutineWait { None, Seconds, NextFrame, EndOfFrame };

class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        double resumeAt = 0;
        uint64_t resumeAfterFrame = 0;
        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        // Calling a routine function runs none of its body; the first resume does.
        coro::suspend_always initial_suspend() noexcept { return {}; }
        // Staying suspended at the end keeps the frame valid, so the handle can still be asked
        // whether it is done and must be destroyed explicitly.
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle) handle.destroy();
    }
    // From here on the caller must destroy the frame; this object's destructor finds an empty
    // handle.
    Handle Release() { return std::exchange(handle, {}); }

private:
    Handle handle;
};

/// What the routine scheduler exposes to awaiters while it resumes a routine.
struct RoutineClock {
    double time = 0;
    uint64_t frame = 0;
    static RoutineClock*& Current();
};

struct WaitForSeconds {
    float seconds;
    // A zero or negative wait does not suspend: the routine runs straight on.
    bool await_ready() const noexcept { return seconds <= 0; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = RoutineWait::Seconds;
        // Started at time 12.0, a wait of 0.5 stores 12.5.
        p.resumeAt = (RoutineClock::Current() ? RoutineClock::Current()->time : 0) + seconds;
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = RoutineWait::NextFrame;
        // Stores the frame the wait began in: 41 when suspended in frame 41, not 42.
        p.resumeAfterFrame = RoutineClock::Current() ? RoutineClock::Current()->frame : 0;
    }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = RoutineWait::EndOfFrame; }
    void await_resume() const noexcept {}
};

}  // namespace engine
