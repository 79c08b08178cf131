// Real courses in a real GL context: stages built by the game's own builder, booted as the
// launcher boots them, drawn from the title camera and from a running camera halfway along.
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 ./build/bench/render_bench
// BM_EmptyFrame (clear and finish) is the scale the frame times compare with.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include <epoxy/gl.h>

#include "app/AppCommon.h"
#include "app/GameBoot.h"
#include "engine/platform/sdl/GlRenderer.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/scene/World.h"
#include "game/data/GD_StageList.h"
#include "game/stage/GmObjCreate.h"

namespace {

bool openWindow(eng::sdl::SdlWindow& window, benchmark::State& state) {
    eng::sdl::WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    if (window.open(options)) return true;
    state.SkipWithError("no GL context (set SDL_VIDEODRIVER=offscreen or run under Xvfb)");
    return false;
}

Game::GmObjCreate* courseBuilder(eng::World& world) { return world.findFirst<Game::GmObjCreate>(); }

// Boots the main game at `stage` and steps until its course stands (the title waits for a tap).
bool bootCourse(eng::World& world, int stage, benchmark::State& state) {
    world.screen().width = 540;
    world.screen().height = 960;
    AppCommon::m_StageNo = stage - 1;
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

// Moves the stage cameras `dz` along the course, as they stand while the runner runs there.
void moveStageCameras(eng::World& world, float dz) {
    for (const char* name : {"StageCamera", "StageCamera_StageBG"})
        if (eng::SceneObject* camera = world.findActive(name)) camera->translate({0, 0, dz});
}

void setCounters(benchmark::State& state, const eng::sdl::RenderStats& stats) {
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["batches"] = double(stats.batches);
    state.counters["vertices"] = double(stats.vertices);
    state.counters["streamed"] = double(stats.streamedVertices);
    state.counters["clears"] = stats.clears;
}

void BM_EmptyFrame(benchmark::State& state) {
    eng::sdl::SdlWindow window;
    if (!openWindow(window, state)) return;
    glViewport(0, 0, 540, 960);
    for (auto _ : state) {
        glClearColor(0.62f, 0.84f, 0.96f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// One steady frame (game step, render, glFinish) of stage `range(0)`, seen from the title
// camera (`range(1)` 0) or from halfway along the course (1).
void BM_RenderCourse(benchmark::State& state) {
    const int stage = int(state.range(0));
    const bool running = state.range(1) != 0;
    eng::sdl::SdlWindow window;
    if (!openWindow(window, state)) return;
    {
        eng::World world;
        eng::sdl::GlRenderer renderer;
        renderer.init(window.isGles());
        world.setRenderBackend(&renderer);
        if (bootCourse(world, stage, state)) {
            if (running) moveStageCameras(world, courseBuilder(world)->GetGoalPosZ() * 0.5f);
            world.stepFrames(40);  // whatever moved at the start has settled back into its cell
            glFinish();
            for (auto _ : state) {
                world.step();
                glFinish();
            }
            setCounters(state, renderer.lastFrame());
        }
        world.setRenderBackend(nullptr);
    }
    Game::GD_StageList::Release();
}
BENCHMARK(BM_RenderCourse)
    ->ArgNames({"stage", "running"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({30, 0})
    ->Args({30, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// From a built course to its first drawn frame: a fresh renderer meets the whole course at once.
void BM_FirstCourseFrame(benchmark::State& state) {
    const int stage = int(state.range(0));
    eng::sdl::SdlWindow window;
    if (!openWindow(window, state)) return;
    {
        eng::World world;
        if (bootCourse(world, stage, state)) {
            eng::sdl::RenderStats stats;
            for (auto _ : state) {
                auto renderer = std::make_unique<eng::sdl::GlRenderer>();
                renderer->init(window.isGles());
                glFinish();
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
        }
    }
    Game::GD_StageList::Release();
}
BENCHMARK(BM_FirstCourseFrame)->ArgName("stage")->Arg(1)->Arg(30)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
