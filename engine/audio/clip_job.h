#pragma once
// A clip recipe that can be made a slice at a time: a coroutine that pauses at
// `co_await ClipJob::Pause{}` between its parts and ends with `co_return clip;`. Start-up
// hands out clips at once and makes them between frames (or all at once on first use),
// never on another thread.
#include "engine/core/coroutine.h"
#include <exception>
#include <optional>
#include <utility>

#include "engine/audio/audio_clip.h"

namespace engine {

class ClipJob {
public:
    struct promise_type {
        std::optional<AudioClip> clip;
        std::exception_ptr failure;
        ClipJob get_return_object() { return ClipJob(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_value(AudioClip made) { clip.emplace(std::move(made)); }
        void unhandled_exception() { failure = std::current_exception(); }
    };
    /// Where a recipe may stop until the next slice.
    struct Pause : coro::suspend_always {};

    ClipJob(ClipJob&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    ClipJob& operator=(ClipJob&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    ClipJob(const ClipJob&) = delete;
    ClipJob& operator=(const ClipJob&) = delete;
    ~ClipJob() {
        if (handle) handle.destroy();
    }

    bool Done() const { return !handle || handle.done(); }
    /// Runs the recipe to its next pause (or its end); true once it has ended.
    bool Step() {
        if (!Done()) handle.resume();
        return Done();
    }
    /// Runs what is left and gives the clip (a failure inside the recipe is thrown here).
    AudioClip Finish() && {
        while (!Step()) {
        }
        promise_type& p = handle.promise();
        if (p.failure) std::rethrow_exception(p.failure);
        return std::move(*p.clip);
    }

private:
    explicit ClipJob(coro::coroutine_handle<promise_type> h) : handle(h) {}
    coro::coroutine_handle<promise_type> handle;
};

}  // namespace engine
