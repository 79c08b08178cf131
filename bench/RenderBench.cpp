// One rendered frame of a course-sized scene in a real GL context: 600 lit objects, particle
// effects and a HUD, with the game's 4x multisampling and without it. Run with Mesa's
// software GL limited as on a small machine:
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 ./build/bench/render_bench
#include <benchmark/benchmark.h>

#include <cstdlib>

#include <epoxy/gl.h>

#include "engine/particles/ParticleEffect.h"
#include "engine/platform/sdl/GlRenderer.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "bench/HudFixture.h"

namespace {

void buildCourse(eng::World& world) {
    eng::SceneObject* cam = world.createObject("Main Camera");
    cam->setPosition({0, 3.2f, -7.5f});
    cam->setEuler({16, 0, 0});
    cam->addComponent<eng::Camera>()->setClearFlags(eng::ClearFlags::Skybox);
    eng::SceneObject* sun = world.createObject("Sun");
    sun->setEuler({50, -30, 0});
    sun->addComponent<eng::Light>();

    const eng::PrimitiveKind kinds[] = {eng::PrimitiveKind::Box, eng::PrimitiveKind::Box,
                                        eng::PrimitiveKind::Box, eng::PrimitiveKind::Box};
    const eng::Color colors[] = {{0.9f, 0.3f, 0.3f}, {0.98f, 0.8f, 0.2f}, {0.3f, 0.5f, 0.95f}, {0.8f, 0.4f, 0.8f}};
    auto shared = std::make_shared<eng::Material>("Lit");
    for (int i = 0; i < 600; ++i) {
        eng::SceneObject* o = world.createObject("Item" + std::to_string(i));
        // Three columns and 200 rows, half a unit apart, reach z 99.5. Item 7 stands at x 0, z 1.
        o->setPosition({-1.6f + 1.6f * float(i % 3), 0.5f, float(i / 3) * 0.5f});
        o->setLocalScale({0.5f, 0.5f, 0.5f});
        auto* r = o->addComponent<eng::MeshRenderer>();
        r->setMesh(eng::Mesh::primitive(kinds[i % 4]));
        r->setSharedMaterial(shared);
        // The colour changes with the row: items 0 to 2 take the first, 3 to 5 the second, and
        // items 12 to 14 the first again.
        r->material()->setColor(colors[(i / 3) % 4]);
    }
    for (int i = 0; i < 5; ++i) {
        eng::SceneObject* fx = world.createObject("Effect");
        fx->setPosition({0, 1, 2.f + float(i)});
        auto* effect = fx->addComponent<eng::ParticleEffect>();
        // At 20 particles a second, each living half a second, about 10 are alive at once. That is
        // also the cap below, so a filled effect is a steady load.
        effect->rateOverTime = 20;
        effect->startLifetime = eng::MinMaxFloat{0.5f};
        effect->startSize = eng::MinMaxFloat{0.3f};
        effect->maxParticles = 10;
        effect->play();
    }
}

// The order of the locals matters. They are destroyed in reverse, the renderer first, then the
// world, then the window, so the window is still open while the renderer is torn down.
void BM_RenderCourseFrame(benchmark::State& state) {
    eng::sdl::SdlWindow window;
    eng::sdl::WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    options.samples = int(state.range(0));  // 4: the game's multisampling; 0: without, to compare
    // Asks for the sample count on a software rasteriser too, so that the two msaa runs really
    // differ there.
    options.multisampleInSoftware = true;
    if (!window.open(options)) {
        state.SkipWithError("no GL context (set SDL_VIDEODRIVER=offscreen or run under Xvfb)");
        return;
    }
    eng::World world;
    world.screen().width = 540;
    world.screen().height = 960;
    eng::sdl::GlRenderer renderer;
    renderer.init(window.isGles());
    world.setRenderBackend(&renderer);
    buildCourse(world);
    bench::buildHud(world, 40);
    world.stepFrames(40);  // the particle effects fill up
    for (auto _ : state) {
        world.step();
        // Waits until GL has completed the frame. Without it the loop could time little more than
        // handing over the commands, with the drawing spilling into later iterations.
        glFinish();
    }
    state.counters["drawCalls"] = renderer.lastFrame().drawCalls;
    state.counters["batches"] = double(renderer.lastFrame().batches);
    // The count the window reports, to hold against the one asked for in the msaa argument.
    state.counters["samples"] = window.samples();
    // The world outlives the renderer, so it has to let go of the pointer before the renderer is
    // destroyed.
    world.setRenderBackend(nullptr);
}
// Real time, because a software rasteriser draws on threads of its own, whose work the main
// thread's CPU time leaves out.
BENCHMARK(BM_RenderCourseFrame)->ArgName("msaa")->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

}  // namespace
