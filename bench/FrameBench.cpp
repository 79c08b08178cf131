// One engine frame of a runner-sized scene: 2,000 objects, 500 updating behaviours, frame
// routines and tweens running, and (once physics is in) trigger colliders along a course.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace {

struct Spinner : eng::BehaviourOf<Spinner> {
    float angle = 0;
    void onUpdate() override {
        angle += 90.f * deltaTime();
        object().setLocalEuler({0, angle, 0});
    }
};

struct Ticker : eng::BehaviourOf<Ticker> {
    int ticks = 0;
    eng::Routine tick() {
        for (;;) {
            ++ticks;
            co_await eng::nextFrame();
            co_await eng::waitSeconds(0.05);
        }
    }
    void onStart() override { startRoutine(tick()); }
};

struct Course {
    eng::World world;
    Course() {
        eng::SceneObject* stage = world.createObject("StageRoot");
        int behaviours = 0, routines = 0;
        for (int row = 0; row < 400; ++row) {
            eng::SceneObject* section = world.createObject("Row" + std::to_string(row), stage);
            section->setLocalPosition({0, 0, float(row)});
            for (int lane = 0; lane < 4; ++lane) {
                eng::SceneObject* item = world.createObject("Item", section);
                item->setLocalPosition({-1.6f + 1.6f * float(lane % 3), 0, 0});
                if (behaviours < 500 && (row * 4 + lane) % 3 == 0) {
                    item->addComponent<Spinner>();
                    ++behaviours;
                } else if (routines < 50 && (row * 4 + lane) % 7 == 1) {
                    item->addComponent<Ticker>();
                    ++routines;
                }
            }
        }
        world.stepFrames(2);
    }
};

void BM_Frame(benchmark::State& state) {
    Course course;
    for (auto _ : state) course.world.step();
    state.counters["objects"] = 2001;
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
