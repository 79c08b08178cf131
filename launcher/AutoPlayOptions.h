#pragma once
// The launcher's bot and replay options:
//   --autoplay              the bot plays (headless: stage N, or stages 1 to 30 one by one)
//   --record FILE           write the touches of the run to FILE
//   --replay FILE           feed the touches of FILE back instead of a player
// Headless, each attempt prints one line: stage, outcome, heart percentage, flowers per
// kind, presents, frames played and the frame of the goal contact.
#include <functional>
#include <memory>
#include <string>

namespace eng {
class World;
}

namespace Launcher {

struct AutoPlayOptions {
    bool autoplay = false;
    std::string record;
    std::string replay;
    bool stageGiven = false;  // --stage was on the command line
    bool active() const { return autoplay || !replay.empty() || !record.empty(); }
};

// Takes the bot's options out of argv (the others stay for the launcher's own parser).
AutoPlayOptions TakeAutoPlayOptions(int& argc, char** argv);

// Headless play; the process's exit code (2 for a bad file or screen).
int RunHeadlessAutoPlay(const AutoPlayOptions& options, int stage, int width, int height);

// Play in the window: a hook for the frame loop (before each frame), and what to do when
// the window closes (write the record).
class WindowAutoPlay {
public:
    // False (with a message) when the replay file cannot be used.
    bool Init(const AutoPlayOptions& options, int stage, int width, int height);
    std::function<void(eng::World&, int frame)> Hook();
    void Finish(int frames);
    // The watched stage can never be finished (its result line said why): the run failed.
    bool Failed() const;

private:
    struct State;
    std::shared_ptr<State> m_State;
};

}  // namespace Launcher
