// Real courses in a real GL context: stages built by the game's own builder, booted as the
// launcher boots them, drawn from the title camera and from a running camera halfway along.
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 ./build/bench/render_bench
// BM_EmptyFrame (clear and finish) is the scale the frame times compare with. The CPU column
// is the main thread's; raster_cpu_ms and main_wait_ms tell whether the rasteriser limits it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "app/AppCommon.h"
#include "app/GameBoot.h"
#include "bench/ThreadTimes.h"
#include "engine/platform/sdl/GlDriver.h"
#include "engine/platform/sdl/GlRenderer.h"
#include "engine/platform/sdl/SdlScreenshot.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/scene/World.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/data/GD_StageList.h"
#include "game/flow/GmObjOpe.h"
#include "game/flow/GmOperator.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "game/player/GamePlayerCtrl.h"
#include "game/stage/GmObjCreate.h"

namespace {

// The median and the fastest tenth of the frames: on a shared machine the mean swings with
// whatever else runs, these much less.
void setFrameTimeCounters(benchmark::State& state, std::vector<double> frameMs) {
    if (frameMs.empty()) return;
    std::sort(frameMs.begin(), frameMs.end());
    state.counters["median_ms"] = frameMs[frameMs.size() / 2];
    state.counters["p10_ms"] = frameMs[frameMs.size() / 10];
}

bool openWindow(eng::sdl::SdlWindow& window, benchmark::State& state, int samples = 4, int width = 540,
                int height = 960) {
    eng::sdl::WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.vsync = false;
    options.samples = samples;
    options.multisampleInSoftware = true;  // the count asked for, also in software
    if (window.open(options)) return true;
    state.SkipWithError("no GL context (set SDL_VIDEODRIVER=offscreen or run under Xvfb)");
    return false;
}

Game::GmObjCreate* courseBuilder(eng::World& world) { return world.findFirst<Game::GmObjCreate>(); }

// Boots the main game at `stage` and steps until its course stands (the title waits for a tap).
bool bootCourse(eng::World& world, int stage, benchmark::State& state, int width = 540, int height = 960) {
    world.screen().width = width;
    world.screen().height = height;
    // The saved stage would win over a plain m_StageNo; the override is what --stage uses.
    AppCommon::SetStartStageOverride(stage - 1);
    if (!Qos::BootMainGame(world)) {
        state.SkipWithError("the main game did not boot");
        return false;
    }
    auto built = [&] {
        Game::GmObjCreate* builder = courseBuilder(world);
        return builder && !builder->GetStageList().empty();
    };
    world.stepUntil(built, 600);
    if (!built()) {
        state.SkipWithError("the course was not built");
        return false;
    }
    return true;
}

Game::GamePlayerCtrl* runnerOf() {
    Game::GmOperator* op = Game::MainGameTestStaticInfo::GetOperator();
    Game::GmObjOpe* objOpe = op ? op->m_ObjOperator.get() : nullptr;
    return objOpe ? objOpe->GetPlayerCtrl() : nullptr;
}

// The bot taps the title away and plays until the runner is `share` of the way to the goal:
// the running view with the HUD, the runner animated and the course streaming past.
class BotDriver {
public:
    explicit BotDriver(eng::World& world) : world_(world) {}
    void step() {
        for (const Game::AutoPlay::TouchEvent& t : bot_.Decide(world_, frame_++)) Game::AutoPlay::ApplyTouch(world_.input(), t);
        world_.step(1.f / 60.f);
    }
    bool playTo(float share, float goalZ) {
        for (int i = 0; i < 20000; ++i) {
            Game::GamePlayerCtrl* runner = runnerOf();
            if (runner && runner->object().position().z >= goalZ * share) return true;
            step();
        }
        return false;
    }

private:
    eng::World& world_;
    Game::AutoPlay::AutoPlayer bot_;
    int frame_ = 0;
};

void setCounters(benchmark::State& state, const eng::sdl::RenderStats& stats) {
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["batches"] = double(stats.batches);
    state.counters["vertices"] = double(stats.vertices);
    state.counters["triangles"] = double(stats.triangles);
    state.counters["streamed"] = double(stats.streamedVertices);
    state.counters["clears"] = stats.clears;
}

// With $PETAL_BENCH_SHOT_DIR set, the last frame is written there as <name>.png: the pictures
// a change to the renderer compares before and after.
void saveLastFrame(const std::string& name) {
    const char* dir = std::getenv("PETAL_BENCH_SHOT_DIR");
    if (!dir || !*dir) return;
    eng::sdl::writePng(std::string(dir) + "/" + name + ".png", eng::sdl::readFramebuffer(540, 960));
}

void BM_EmptyFrame(benchmark::State& state) {
    eng::sdl::SdlWindow window;
    if (!openWindow(window, state, int(state.range(0)))) return;
    glViewport(0, 0, 540, 960);
    for (auto _ : state) {
        glClearColor(0.62f, 0.84f, 0.96f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
    }
}
BENCHMARK(BM_EmptyFrame)->ArgName("msaa")->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// One steady frame (game step, render, glFinish) of stage `range(0)`, seen from the title
// camera (`range(1)` 0) or running halfway along the course, the bot playing (1), with the
// game's 4x multisampling or without (`range(2)`).
void BM_RenderCourse(benchmark::State& state) {
    const int stage = int(state.range(0));
    const bool running = state.range(1) != 0;
    eng::sdl::SdlWindow window;
    if (!openWindow(window, state, int(state.range(2)))) return;
    {
        eng::World world;
        eng::sdl::GlRenderer renderer;
        renderer.init(window.isGles());
        world.setRenderBackend(&renderer);
        if (bootCourse(world, stage, state)) {
            BotDriver driver(world);
            // With $PETAL_BENCH_FLIGHT_DIR set, the running view first writes every other frame
            // of ten seconds of play from the start: a change to what is drawn far away is
            // looked at there for parts that pop in or out as they come nearer.
            if (const char* dir = std::getenv("PETAL_BENCH_FLIGHT_DIR"); running && dir && *dir)
                for (int frame = 0; frame < 600; ++frame) {
                    driver.step();
                    if (frame % 2 == 1)
                        eng::sdl::writePng(std::string(dir) + "/flight_stage" + std::to_string(stage) + "_" +
                                               std::to_string(1000 + frame).substr(1) + ".png",
                                           eng::sdl::readFramebuffer(540, 960));
                }
            if (running && !driver.playTo(0.5f, courseBuilder(world)->GetGoalPosZ())) {
                state.SkipWithError("the bot did not get halfway");
            } else {
                if (!running) world.stepFrames(40);  // whatever moved at the start has settled back into its cell
                glFinish();
                std::vector<double> frameMs;
                const double mainCpuBefore = bench::callingThreadCpuMs();
                const double rasterCpuBefore = bench::rasteriserThreadsCpuMs();
                for (auto _ : state) {
                    const auto start = std::chrono::steady_clock::now();
                    if (running) driver.step();
                    else world.step();
                    glFinish();
                    frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
                }
                const double frames = double(std::max<std::size_t>(frameMs.size(), 1));
                double realMs = 0;
                for (double ms : frameMs) realMs += ms;
                // Per frame: the rasteriser threads' CPU time together, and the time the main
                // thread was off the CPU (waiting for them mid-frame or in glFinish).
                state.counters["raster_cpu_ms"] = (bench::rasteriserThreadsCpuMs() - rasterCpuBefore) / frames;
                state.counters["main_wait_ms"] = (realMs - (bench::callingThreadCpuMs() - mainCpuBefore)) / frames;
                setCounters(state, renderer.lastFrame());
                setFrameTimeCounters(state, frameMs);
                saveLastFrame("course_stage" + std::to_string(stage) + (running ? "_running" : "_title") + "_msaa" +
                              std::to_string(state.range(2)));
            }
        }
        world.setRenderBackend(nullptr);
    }
    Game::GD_StageList::Release();
}
BENCHMARK(BM_RenderCourse)
    ->ArgNames({"stage", "running", "msaa"})
    ->ArgsProduct({{1, 30}, {0, 1}, {4, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60)  // one second of play: the running view stays mid-course
    ->UseRealTime();

// Our own work in a frame of stage 30's running view, the driver left out: the game's step
// and the renderer with every draw call skipped (buffers are still written). `own_ms` is the
// main thread's CPU time per frame; the budget on a phone is a few milliseconds.
void BM_CourseOwnWork(benchmark::State& state) {
    eng::sdl::SdlWindow window;
    if (!openWindow(window, state, 0)) return;
    {
        eng::World world;
        eng::sdl::GlRenderer renderer;
        renderer.init(window.isGles());
        world.setRenderBackend(&renderer);
        if (bootCourse(world, 30, state)) {
            BotDriver driver(world);
            if (!driver.playTo(0.5f, courseBuilder(world)->GetGoalPosZ())) {
                state.SkipWithError("the bot did not get halfway");
            } else {
                eng::sdl::setDrawCallsSkipped(true);
                driver.step();  // the first frame without draws settles the buffers
                std::vector<double> frameMs;
                for (auto _ : state) {
                    const double before = bench::callingThreadCpuMs();
                    driver.step();
                    frameMs.push_back(bench::callingThreadCpuMs() - before);
                }
                eng::sdl::setDrawCallsSkipped(false);
                double sum = 0;
                for (double ms : frameMs) sum += ms;
                state.counters["own_ms"] = sum / double(std::max<std::size_t>(frameMs.size(), 1));
                setCounters(state, renderer.lastFrame());
                setFrameTimeCounters(state, frameMs);
            }
        }
        world.setRenderBackend(nullptr);
    }
    Game::GD_StageList::Release();
}
BENCHMARK(BM_CourseOwnWork)->Unit(benchmark::kMillisecond)->Iterations(60);

// Stage 30's running view on a phone's screen (1170x2532, no multisampling as in software),
// the 3D pass at the screen's size (`scaled` 0) or at the default pixel budget (1).
void BM_RenderCoursePhone(benchmark::State& state) {
    const int width = 1170, height = 2532;
    eng::sdl::SdlWindow window;
    if (!openWindow(window, state, 0, width, height)) return;
    {
        eng::World world;
        eng::sdl::GlRenderer renderer;
        renderer.init(window.isGles());
        renderer.setSceneScale(state.range(0) ? eng::SceneScale{} : eng::SceneScale{1.f});
        world.setRenderBackend(&renderer);
        if (bootCourse(world, 30, state, width, height)) {
            BotDriver driver(world);
            if (!driver.playTo(0.5f, courseBuilder(world)->GetGoalPosZ())) {
                state.SkipWithError("the bot did not get halfway");
            } else {
                glFinish();
                std::vector<double> frameMs;
                for (auto _ : state) {
                    const auto start = std::chrono::steady_clock::now();
                    driver.step();
                    glFinish();
                    frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
                }
                setCounters(state, renderer.lastFrame());
                setFrameTimeCounters(state, frameMs);
                state.counters["scene_pixels"] = double(renderer.lastFrame().scene.width) * renderer.lastFrame().scene.height;
            }
        }
        world.setRenderBackend(nullptr);
    }
    Game::GD_StageList::Release();
}
BENCHMARK(BM_RenderCoursePhone)->ArgName("scaled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(60)->UseRealTime();

// From a built course to its first drawn frame: a fresh renderer meets the whole course at once.
// `init_ms` is the renderer's start before it (programs built, pipeline states warmed up). With
// the game's 4x multisampling or without (`range(1)`), as the game runs on a software rasteriser.
void BM_FirstCourseFrame(benchmark::State& state) {
    const int stage = int(state.range(0));
    eng::sdl::SdlWindow window;
    if (!openWindow(window, state, int(state.range(1)))) return;
    {
        eng::World world;
        if (bootCourse(world, stage, state)) {
            eng::sdl::RenderStats stats;
            double initMs = 0;
            for (auto _ : state) {
                auto initStart = std::chrono::steady_clock::now();
                auto renderer = std::make_unique<eng::sdl::GlRenderer>();
                renderer->init(window.isGles());
                glFinish();
                initMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - initStart).count();
                world.setRenderBackend(renderer.get());
                auto start = std::chrono::steady_clock::now();
                world.step();
                glFinish();
                auto end = std::chrono::steady_clock::now();
                state.SetIterationTime(std::chrono::duration<double>(end - start).count());
                stats = renderer->lastFrame();
                world.setRenderBackend(nullptr);
            }
            setCounters(state, stats);
            state.counters["init_ms"] = initMs / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
        }
    }
    Game::GD_StageList::Release();
}
BENCHMARK(BM_FirstCourseFrame)
    ->ArgNames({"stage", "msaa"})
    ->ArgsProduct({{1, 30}, {4, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
