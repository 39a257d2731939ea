#pragma once
// Keeps the routines of all components and resumes them at their moments of the frame.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs the routine at once up to its first wait.
    void Start(Component& owner, Routine routine, double now, uint64_t frame);
    /// Resumes routines waiting on time or on the next frame.
    void ResumeTimed(double now, uint64_t frame);
    void ResumeEndOfFrame(double now, uint64_t frame);
    void StopAll(const Component& owner);
    std::size_t Count() const { return entries.size(); }

private:
    struct Entry {
        const Component* owner;
        LifeToken ownerLife;
        Routine::Handle handle;
    };
    void Resume(Entry& e, double now, uint64_t frame);
    void Sweep();
    std::vector<Entry> entries;
    std::vector<Entry> incoming;  // started while resuming others
    bool resuming = false;
    Routine::Handle running;     // the routine being resumed right now
    const Component* runningOwner = nullptr;
    bool stopRunning = false;    // it asked to stop itself: destroy once it suspends
};

}  // namespace engine
