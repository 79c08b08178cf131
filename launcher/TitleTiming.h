#pragma once
// `petalway --time-title`: how long the start takes, on the real clock, from the launcher's
// main() to the first drawn frame of the window, to the first drawn frame with the title
// scene open (still under the boot's cover), and to the first drawn frame of the title wait
// (the overlay over stage 1, the cover gone). Frames run in real time, paced to the game's
// 60 per second, without waiting for the display; the window closes after MaxFrames.
#include <chrono>
#include <functional>
#include <optional>

namespace eng {
class World;
}

namespace Launcher {

class TitleTiming {
public:
    static constexpr int MaxFrames = 300;
    using Clock = std::chrono::steady_clock;

    explicit TitleTiming(Clock::time_point processStart) : m_Start(processStart) {}
    // Before each frame: marks the milestones the frame before reached (it has been drawn).
    std::function<void(eng::World&, int frame)> Hook();
    // Prints one line per milestone; false when the title wait was not reached.
    bool Report() const;

private:
    struct Mark {
        double seconds = 0;
        int frame = 0;
    };
    Clock::time_point m_Start;
    std::optional<Mark> m_FirstFrame, m_TitleOpen, m_TitleWait;
    bool m_TitleSeen = false, m_WaitSeen = false;
};

}  // namespace Launcher
