#pragma once
// Frame clock. Headless runs step it by a fixed amount (1/60 s unless a test says
// otherwise); a window feeds it the real frame time, clamped so a stall is never a huge step.
#include <cstdint>

namespace eng {

struct Time {
    static constexpr float kFixedStep = 0.02f;   // physics step
    static constexpr float kMaxFrameStep = 0.1f; // clamp for real frame times
    // Seconds-waits and timers compare accumulated time with this tolerance, so that a sum
    // of 1/60 steps reaching 0.1 s counts as 0.1 s and not one frame late.
    static constexpr double kEpsilon = 1e-5;

    float deltaTime = 1.f / 60.f;   // this frame's step
    float fixedDeltaTime = kFixedStep;
    double time = 0;                // seconds since start, at the start of this frame
    std::int64_t frameCount = 0;    // frames begun so far; the first frame is 1
    int targetFrameRate = 60;
    float timeScale = 1.f;
    double fixedAccumulator = 0;
};

}  // namespace eng
