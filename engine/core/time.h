#pragma once
// Game time of the running engine. Physics runs on a fixed step; frames are variable in a
// window and fixed at 1/60 s in headless runs.
#include <cstdint>

namespace engine {

struct GameTime {
    static constexpr double FIXED_DELTA_TIME = 0.02;
    static constexpr int MAX_FIXED_STEPS_PER_FRAME = 8;  // catch-up cap after a long frame

    double time = 0;            // seconds since the engine started, at the start of this frame
    double realTime = 0;        // the same, counting the frames frozen in the background too
    float deltaTime = 0;        // seconds of the current frame
    float fixedDeltaTime = static_cast<float>(FIXED_DELTA_TIME);
    double fixedTime = 0;       // time of the current or last fixed step
    uint64_t frameCount = 0;    // frames completed before this one
    bool inFixedStep = false;
};

}  // namespace engine
