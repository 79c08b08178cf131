#pragma once
// One attempt at a stage, watched from the title tap to the result, and the headless run
// that plays it (with the bot, or by replaying recorded touches) in a fresh game world.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"
#include "game/autoplay/TouchRecord.h"
#include "game/data/GameRecords.h"

namespace eng {
class World;
}

namespace Game {
class GamePlayerCtrl;
}

namespace Game::AutoPlay {

// CannotFinish: the stage that was built can never end (the game said why); the run stops.
enum class Outcome { Unfinished, GreatSuccess, Success, Refused, Fell, CannotFinish };
std::string_view ToString(Outcome outcome);

struct StageResult {
    int stage = 0;
    Outcome outcome = Outcome::Unfinished;
    bool reachedGoal = false;
    int heart = 0;  // the heart percentage of the proposal (0 without one)
    std::vector<std::pair<std::string, int>> flowers;  // per kind of the stage's list
    std::vector<PresentData> presents;
    int frames = 0;       // frames from boot until the result showed
    int goalFrame = -1;   // the frame of the goal contact
    int bestRoute = -1;   // the stage checker's best-route heart points (-1: not known)
    std::string reason;   // CannotFinish: why, as the game said it
    bool cleared() const { return outcome == Outcome::GreatSuccess || outcome == Outcome::Success; }
    // The run could not do its job: the stage can never be finished.
    bool failed() const { return outcome == Outcome::CannotFinish; }
};

// "stage 5: great success, heart 92%, flowers Dahlia_Pink 45 Gerbera_Pink 29, presents
//  +Ring_Ruby -Bee, frames 2650, goal contact at frame 2050"; "stage 1: cannot be finished
//  (<why>), frames 4"
std::string FormatResultLine(const StageResult& result);

// Follows the game after every frame: the attempt's runner, the frame of its goal contact,
// the result, and the next attempt's title wait after the result tap.
class StageWatch {
public:
    void AfterFrame(eng::World& world, int frame);
    bool HasResult() const { return m_HasResult; }
    const StageResult& Result() const { return m_Result; }
    // The result was tapped away and the next attempt waits on its title.
    bool NextAttemptReady() const { return m_NextReady; }
    // Starts watching a new attempt (after NextAttemptReady).
    void Reset();
    // The attempt's run has begun.
    bool Started() const { return m_Ran; }

private:
    eng::Ref<GamePlayerCtrl> m_Runner;
    bool m_Ran = false;
    bool m_HasResult = false;
    bool m_NextReady = false;
    StageResult m_Result;
};

struct HeadlessRun {
    int stage = 1;
    int width = 540, height = 960;
    const TouchRecord* replay = nullptr;  // touches to feed back; null: the bot plays
    TouchRecord* record = nullptr;        // receives the touches played (may be null)
    int maxFrames = 40000;                // a run that takes longer ends unfinished
    // Receive the wall-clock seconds of each game frame (the world's step) and of the bot's
    // decisions before it, when set (benchmarks).
    std::vector<double>* frameSeconds = nullptr;
    std::vector<double>* botSeconds = nullptr;
    // Called on the fresh world before the game boots in it, when set (tests: a listening
    // audio device).
    std::function<void(eng::World&)> prepare;
};

// Plays one attempt of a stage in a world of its own, booted from the scene "Boot" as the
// window boots it, up to the next attempt's title wait after the result tap. A stage that
// cannot be finished (StageCannotFinish) ends the run at once, unfinished, with the reason.
StageResult PlayStageHeadless(const HeadlessRun& run);
// The same for every attempt a replay holds (a window session may hold several stages),
// up to its end frame; with the bot, the one attempt.
std::vector<StageResult> PlayHeadless(const HeadlessRun& run);

// The stage checker's best-route heart points for stage list entry `listNo` (-1 when the
// stage list has no such entry).
int BestRouteHeart(int listNo);

}  // namespace Game::AutoPlay
