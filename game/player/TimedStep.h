#pragma once
// One step of a timed change: t grows by the frame step up to T. A sum of 1/60 steps that
// falls short of T by less than the clock's tolerance counts as T, so a 0.3 s change takes
// 18 frames and not 19.
#include <algorithm>

#include "engine/core/Time.h"

namespace Game {

inline float StepTimer(float t, float dt, float T) {
    const float next = t + dt;
    return next >= T - float(eng::Time::kEpsilon) ? T : std::min(next, T);
}

}  // namespace Game
