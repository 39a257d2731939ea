/*
 * Drives coroutines from their first step to their destruction. Start runs a routine to its first
 * suspension and stores it only if it is still unfinished; the two resume passes later continue
 * the ones whose wait is over. During a pass, ended entries are only blanked and new ones go to a
 * second list, because the loops hold indexes and references into the main vector. Sweep then
 * brings both lists together.
 */
#include "engine/core/routine_scheduler.h"

#include <spdlog/spdlog.h>

#include "engine/core/component.h"

namespace engine {

// The exception stops here. The coroutine then reaches its final suspension, so Resume sees it as
// done and destroys it.
void Routine::promise_type::unhandled_exception() {
    spdlog::error("routine ended by an exception");
}

// Non-null only while Resume is running a routine on this thread; the awaiters read it to work out
// when their wait ends.
RoutineClock*& RoutineClock::Current() {
    thread_local RoutineClock* current = nullptr;
    return current;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries)
        if (e.handle) e.handle.destroy();
    for (auto& e : incoming)
        if (e.handle) e.handle.destroy();
}

void RoutineScheduler::Resume(Entry& e, double now, uint64_t frame) {
    RoutineClock clock{now, frame};
    RoutineClock* previous = RoutineClock::Current();
    RoutineClock::Current() = &clock;
    // Clears the previous wait, so a suspension that records no new one counts as due in the next
    // ResumeTimed.
    e.handle.promise().wait = RoutineWait::None;
    // A routine may start another one, which nests this call. The outer state is kept in locals
    // and put back afterwards, so a stop request for the inner routine doesn't carry over to the
    // outer one.
    Routine::Handle outer = std::exchange(running, e.handle);
    const Component* outerOwner = std::exchange(runningOwner, e.owner);
    bool outerStop = std::exchange(stopRunning, false);
    e.handle.resume();
    bool stopSelf = std::exchange(stopRunning, outerStop);
    running = outer;
    runningOwner = outerOwner;
    RoutineClock::Current() = previous;
    if (e.handle.done() || stopSelf) {
        e.handle.destroy();
        e.handle = {};
    }
}

void RoutineScheduler::Start(Component& owner, Routine routine, double now, uint64_t frame) {
    // Takes the frame out of the Routine, whose destructor would otherwise destroy it when this
    // call returns.
    Routine::Handle h = routine.Release();
    if (!h) return;
    Entry e{&owner, owner.Life(), h};
    Resume(e, now, frame);
    if (!e.handle) return;
    (resuming ? incoming : entries).push_back(e);
}

void RoutineScheduler::ResumeTimed(double now, uint64_t frame) {
    resuming = true;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Entry& e = entries[i];
        if (!e.handle) continue;
        // The life token is tested first because the owner pointer may dangle once the owner has
        // died. An inactive owner ends the routine for good; it is not paused.
        if (!e.ownerLife->alive || !e.owner->IsActiveAndEnabled()) {
            e.handle.destroy();
            e.handle = {};
            continue;
        }
        const auto& p = e.handle.promise();
        // A 0.5 s wait begun at time 2.0 is due at 2.5, with 1e-9 absorbing rounding. A NextFrame
        // wait begun in frame 10 is due from frame 11.
        bool due = (p.wait == RoutineWait::Seconds && now + 1e-9 >= p.resumeAt) ||
                   (p.wait == RoutineWait::NextFrame && frame > p.resumeAfterFrame) ||
                   p.wait == RoutineWait::None;
        if (due) Resume(entries[i], now, frame);
    }
    resuming = false;
    Sweep();
}

void RoutineScheduler::ResumeEndOfFrame(double now, uint64_t frame) {
    resuming = true;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Entry& e = entries[i];
        if (!e.handle || e.handle.promise().wait != RoutineWait::EndOfFrame) continue;
        if (!e.ownerLife->alive || !e.owner->IsActiveAndEnabled()) {
            e.handle.destroy();
            e.handle = {};
            continue;
        }
        Resume(entries[i], now, frame);
    }
    resuming = false;
    Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
    if (running && runningOwner == &owner) stopRunning = true;  // never destroy a frame that is executing
    auto stop = [&](std::vector<Entry>& list) {
        for (auto& e : list)
            if (e.owner == &owner && e.handle) {
                // Resume destroys this one after it suspends, prompted by stopRunning.
                if (e.handle == running) continue;
                e.handle.destroy();
                e.handle = {};
            }
    };
    stop(entries);
    stop(incoming);
    // Inside a pass the sweep is left to the end of that pass, since erasing now would shift the
    // entries being walked.
    if (!resuming) Sweep();
}

void RoutineScheduler::Sweep() {
    std::erase_if(entries, [](const Entry& e) { return !e.handle; });
    for (auto& e : incoming)
        if (e.handle) entries.push_back(e);
    incoming.clear();
}

}  // namespace engine
