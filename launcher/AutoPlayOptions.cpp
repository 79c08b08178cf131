#include "launcher/AutoPlayOptions.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/AppCommon.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/StageRun.h"
#include "game/autoplay/TouchRecord.h"
#include "game/flow/StageCannotFinish.h"
#include "launcher/LauncherOptions.h"

namespace Launcher {

namespace {

constexpr int kShippedStages = 30;

using namespace Game::AutoPlay;

bool ScreenOk(int width, int height, const char* what) {
    if (width > 0 && height > 0) return true;
    std::fprintf(stderr, "petalway: %s needs a screen with a size; the screen is %dx%d pixels\n", what, width, height);
    return false;
}

// Reads the replay file into `into`; false with a message when it cannot be used. `stage`
// becomes the stage the record names, unless --stage was given.
bool LoadReplay(const AutoPlayOptions& options, int& stage, TouchRecord& into) {
    const TouchRecordRead read = LoadTouchRecord(options.replay);
    if (!read.ok()) {
        std::fprintf(stderr, "petalway: %s\n", read.error.c_str());
        return false;
    }
    if (read.record.stage <= 0 && !options.stageGiven) {
        // Its player's saved stage is not known here, and another stage would play a wrong run.
        std::fprintf(stderr,
                     "petalway: %s names no stage (no \"stage N\" line); give the stage it was played at with --stage N\n",
                     options.replay.c_str());
        return false;
    }
    into = read.record;
    if (!options.stageGiven) stage = into.stage;
    return true;
}

// The exit code of a run whose attempts ended so: 1 (with a message) when one of them could
// not end, 0 otherwise. Falling and a refusal are endings.
int ExitCodeOf(const StageResult& result) {
    if (result.outcome != Outcome::Unfinished && !result.failed()) return 0;
    if (result.failed())
        std::fprintf(stderr, "petalway: stage %d cannot be finished: %s\n", result.stage, result.reason.c_str());
    else
        std::fprintf(stderr, "petalway: stage %d did not finish in %d frames\n", result.stage, result.frames);
    return 1;
}

}  // namespace

AutoPlayOptions BotOptions(const Options& options) {
    AutoPlayOptions o;
    o.autoplay = options.autoplay;
    o.record = options.record;
    o.replay = options.replay;
    o.stageGiven = options.stage > 0;
    return o;
}

int RunHeadlessAutoPlay(const AutoPlayOptions& options, int stage, int width, int height) {
    if (!options.replay.empty() && options.autoplay) {
        std::fprintf(stderr, "petalway: --autoplay and --replay both play the run; give one of them\n");
        return 2;
    }
    TouchRecord replay;
    HeadlessRun run;
    run.width = width;
    run.height = height;
    if (!options.replay.empty()) {
        if (!LoadReplay(options, stage, replay)) return 2;
        run.replay = &replay;
        // The run is played on the screen it was recorded on, at the stage it names.
        run.width = replay.width;
        run.height = replay.height;
    }
    if (!ScreenOk(run.width, run.height, options.replay.empty() ? "--autoplay" : "--replay")) return 2;

    std::vector<int> stages;
    if (options.stageGiven || !options.replay.empty()) stages.push_back(stage);
    else if (!options.record.empty()) {
        std::fprintf(stderr, "petalway: --record writes one stage's run; give --stage N\n");
        return 2;
    } else
        for (int s = 1; s <= kShippedStages; ++s) stages.push_back(s);

    TouchRecord record;
    int exitCode = 0;
    bool failed = false;
    for (int s : stages) {
        if (failed) break;  // said once: the next stages stand on the same damaged files
        run.stage = s;
        run.record = options.record.empty() ? nullptr : &record;
        for (const StageResult& result : PlayHeadless(run)) {
            std::printf("%s\n", FormatResultLine(result).c_str());
            std::fflush(stdout);
            exitCode = std::max(exitCode, ExitCodeOf(result));
            failed = failed || result.failed();
        }
    }
    if (!options.record.empty() && !SaveTouchRecord(record, options.record)) return 2;
    return exitCode;
}

struct WindowAutoPlay::State {
    bool autoplay = false;
    AutoPlayer bot;
    TouchRecord replay;
    bool replaying = false;
    std::size_t next = 0;
    std::string recordPath;
    TouchRecord record;
    StageWatch watch;
    bool stopped = false;  // a stage that cannot be finished closed the window
};

namespace {

// A player's first finger as the last frame saw it, as the events that make it so.
void RecordPlayer(eng::World& world, int frame, TouchRecord& record) {
    const eng::Input& input = world.input();
    if (input.touchCount() == 0) return;
    const eng::Touch& t = input.touch(0);
    TouchEvent e;
    e.frame = frame;
    // Keeps the position on the screen's pixels: on a 540 wide screen x = 545 is stored as 539.
    e.position = eng::Vec2(std::clamp(t.position.x, 0.f, float(record.width) - 1),
                           std::clamp(t.position.y, 0.f, float(record.height) - 1));
    switch (t.phase) {
        case eng::TouchPhase::Began: e.phase = TouchPhase::Began; break;
        case eng::TouchPhase::Moved: e.phase = TouchPhase::Moved; break;
        case eng::TouchPhase::Ended: e.phase = TouchPhase::Ended; break;
        case eng::TouchPhase::Canceled: e.phase = TouchPhase::Canceled; break;
        // A resting finger changes nothing, so it leaves no event in the record.
        case eng::TouchPhase::Stationary: return;
    }
    record.touches.push_back(e);
}

}  // namespace

bool WindowAutoPlay::Init(const AutoPlayOptions& options, int stage, int width, int height) {
    m_State = std::make_shared<State>();
    m_State->autoplay = options.autoplay;
    m_State->recordPath = options.record;
    m_State->record.stage = stage;
    m_State->record.width = width;
    m_State->record.height = height;
    if (!options.replay.empty()) {
        if (!LoadReplay(options, stage, m_State->replay)) return false;
        m_State->replaying = true;
        m_State->record.stage = stage;
        // The game starts at the record's stage, as it did when the record was made.
        AppCommon::SetStartStageOverride(stage - 1);
        const TouchRecord& read = m_State->replay;
        if (read.width != width || read.height != height)
            std::fprintf(stderr, "petalway: %s was recorded on a %dx%d screen; the window is %dx%d, so it may play differently\n",
                         options.replay.c_str(), read.width, read.height, width, height);
    }
    return true;
}

std::function<void(eng::World&, int)> WindowAutoPlay::Hook() {
    std::shared_ptr<State> state = m_State;
    return [state](eng::World& world, int frame) {
        if (frame > 0) {
            state->watch.AfterFrame(world, frame - 1);
            // The stage played is recorded always: without --stage it is the saved one.
            if (state->record.stage <= 0 && state->watch.Started()) state->record.stage = state->watch.Result().stage;
            if (state->watch.NextAttemptReady()) state->watch.Reset();
            else if (state->watch.HasResult() && state->watch.Result().frames == frame) {
                std::printf("%s\n", FormatResultLine(state->watch.Result()).c_str());
                std::fflush(stdout);
            }
        }
        std::vector<TouchEvent> touches;
        if (frame > 0 && !state->replaying && !state->autoplay && !state->recordPath.empty()) RecordPlayer(world, frame - 1, state->record);
        if (state->replaying) {
            const auto& list = state->replay.touches;
            while (state->next < list.size() && list[state->next].frame <= frame) touches.push_back(list[state->next++]);
        } else if (state->autoplay) {
            touches = state->bot.Decide(world, frame);
        }
        for (const TouchEvent& t : touches) {
            ApplyTouch(world.input(), t);
            state->record.touches.push_back(t);
        }
    };
}

bool WindowAutoPlay::KeepRunning() const {
    if (!m_State || !Game::StageCannotFinish::IsReported()) return true;
    if (!m_State->stopped)
        std::fprintf(stderr, "petalway: stage %d cannot be finished: %s\n", AppCommon::GetStageNo(),
                     Game::StageCannotFinish::Reason().c_str());
    m_State->stopped = true;
    return false;
}

int WindowAutoPlay::Finish(int frames) {
    if (!m_State) return 0;
    const int exitCode = m_State->stopped ? 1 : 0;
    if (m_State->recordPath.empty()) return exitCode;
    m_State->record.endFrame = frames;
    // Closed before an attempt began: the stage the title offered.
    if (m_State->record.stage <= 0) m_State->record.stage = AppCommon::GetStageNo();
    return SaveTouchRecord(m_State->record, m_State->recordPath) ? exitCode : 2;
}

}  // namespace Launcher
