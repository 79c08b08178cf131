#include "launcher/AutoPlayOptions.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/StageRun.h"
#include "game/autoplay/TouchRecord.h"

namespace Launcher {

namespace {

constexpr int kShippedStages = 30;

using namespace Game::AutoPlay;

bool ScreenOk(int width, int height, const char* what) {
    if (width > 0 && height > 0) return true;
    std::fprintf(stderr, "petalway: %s needs a screen with a size; the screen is %dx%d pixels\n", what, width, height);
    return false;
}

}  // namespace

AutoPlayOptions TakeAutoPlayOptions(int& argc, char** argv) {
    AutoPlayOptions o;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 < argc) into = argv[++i];
            else std::fprintf(stderr, "petalway: %s needs a file name\n", arg);
        };
        if (std::strcmp(arg, "--autoplay") == 0) o.autoplay = true;
        else if (std::strcmp(arg, "--record") == 0) value(o.record);
        else if (std::strcmp(arg, "--replay") == 0) value(o.replay);
        else {
            if (std::strcmp(arg, "--stage") == 0) o.stageGiven = true;
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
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
        const TouchRecordRead read = LoadTouchRecord(options.replay);
        if (!read.ok()) {
            std::fprintf(stderr, "petalway: %s\n", read.error.c_str());
            return 2;
        }
        replay = read.record;
        run.replay = &replay;
        // The run is played on the screen it was recorded on, at the stage it names.
        run.width = replay.width;
        run.height = replay.height;
        if (!options.stageGiven && replay.stage > 0) stage = replay.stage;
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
    bool failed = false;
    for (int s : stages) {
        if (failed) break;  // said once: the next stages stand on the same damaged files
        run.stage = s;
        run.record = options.record.empty() ? nullptr : &record;
        for (const StageResult& result : PlayHeadless(run)) {
            std::printf("%s\n", FormatResultLine(result).c_str());
            failed = failed || result.failed();
        }
        std::fflush(stdout);
    }
    if (!options.record.empty() && !SaveTouchRecord(record, options.record)) return 2;
    // A stage that can never be finished: the run could not do its job.
    return failed ? 1 : 0;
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
};

namespace {

// A player's first finger as the last frame saw it, as the events that make it so.
void RecordPlayer(eng::World& world, int frame, TouchRecord& record) {
    const eng::Input& input = world.input();
    if (input.touchCount() == 0) return;
    const eng::Touch& t = input.touch(0);
    TouchEvent e;
    e.frame = frame;
    e.position = eng::Vec2(std::clamp(t.position.x, 0.f, float(record.width) - 1),
                           std::clamp(t.position.y, 0.f, float(record.height) - 1));
    switch (t.phase) {
        case eng::TouchPhase::Began: e.phase = TouchPhase::Began; break;
        case eng::TouchPhase::Moved: e.phase = TouchPhase::Moved; break;
        case eng::TouchPhase::Ended: e.phase = TouchPhase::Ended; break;
        case eng::TouchPhase::Canceled: e.phase = TouchPhase::Canceled; break;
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
        const TouchRecordRead read = LoadTouchRecord(options.replay);
        if (!read.ok()) {
            std::fprintf(stderr, "petalway: %s\n", read.error.c_str());
            return false;
        }
        m_State->replay = read.record;
        m_State->replaying = true;
        if (read.record.width != width || read.record.height != height)
            std::fprintf(stderr, "petalway: %s was recorded on a %dx%d screen; the window is %dx%d, so it may play differently\n",
                         options.replay.c_str(), read.record.width, read.record.height, width, height);
    }
    return true;
}

std::function<void(eng::World&, int)> WindowAutoPlay::Hook() {
    std::shared_ptr<State> state = m_State;
    return [state](eng::World& world, int frame) {
        if (frame > 0) {
            state->watch.AfterFrame(world, frame - 1);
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

bool WindowAutoPlay::Failed() const {
    return m_State && m_State->watch.HasResult() && m_State->watch.Result().failed();
}

void WindowAutoPlay::Finish(int frames) {
    if (!m_State || m_State->recordPath.empty()) return;
    m_State->record.endFrame = frames;
    SaveTouchRecord(m_State->record, m_State->recordPath);
}

}  // namespace Launcher
