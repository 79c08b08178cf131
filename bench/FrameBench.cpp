// One engine frame of a runner-sized scene: 2,000 objects, 500 updating behaviours, frame
// routines and 50 tweens running, 300 trigger colliders along the course and a runner-sized
// body moving through them.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace {

struct Spinner : eng::BehaviourOf<Spinner> {
    float angle = 0;
    void onUpdate() override {
        angle += 90.f * deltaTime();
        object().setLocalEuler({0, angle, 0});
    }
};

// Each round waits for the next frame and then for 0.05 seconds, so both kinds of routine wait
// stay in use while the scene runs.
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

// Keeps one tween running on its object, restarting it when it ends.
struct Bobber : eng::BehaviourOf<Bobber> {
    float height = 0;
    // The end callback calls bob() again, which chains half-second tweens without end. Both
    // lambdas hold this, so they are valid only while the component lives.
    void bob() {
        world()->tweens().value(object(), 0.f, 1.f, 0.5f, eng::Easing::EaseOutQuad, [this](float v) { height = v; },
                                [this] { bob(); });
    }
    void onStart() override { bob(); }
};

// Runs forward at the runner's speed and counts what it touches.
struct Runner : eng::BehaviourOf<Runner> {
    int touched = 0;
    void onUpdate() override {
        eng::Vec3 p = object().position();
        p.z += 7.5f * deltaTime();
        // Rows lie one unit apart up to z 399, so going back to 0 past 390 keeps the body among
        // the items in long runs. At 7.5 units a second a lap takes 52 seconds of game time.
        if (p.z > 390) p.z = 0;
        object().setPosition(p);
    }
    void onTriggerEnter(eng::Collider&) override { ++touched; }
};

struct Course {
    eng::World world;
    Course() {
        eng::SceneObject* stage = world.createObject("StageRoot");
        int behaviours = 0, routines = 0, tweens = 0, triggers = 0;
        for (int row = 0; row < 400; ++row) {
            eng::SceneObject* section = world.createObject("Row" + std::to_string(row), stage);
            section->setLocalPosition({0, 0, float(row)});
            for (int lane = 0; lane < 4; ++lane) {
                eng::SceneObject* item = world.createObject("Item", section);
                // Lanes 0 to 3 give x -1.6, 0, 1.6 and -1.6 again. The trigger branch leaves out
                // lane 3, so no two trigger boxes share a place.
                item->setLocalPosition({-1.6f + 1.6f * float(lane % 3), 0, 0});
                // The first matching branch wins, so an item gets one role at most. Counting items
                // as row * 4 + lane, item 0 becomes a Spinner, 1 a Ticker, 2 a Bobber and 4 a
                // trigger box.
                if (behaviours < 500 && (row * 4 + lane) % 3 == 0) {
                    item->addComponent<Spinner>();
                    ++behaviours;
                } else if (routines < 50 && (row * 4 + lane) % 7 == 1) {
                    item->addComponent<Ticker>();
                    ++routines;
                } else if (tweens < 50 && (row * 4 + lane) % 11 == 2) {
                    item->addComponent<Bobber>();
                    ++tweens;
                } else if (triggers < 300 && lane < 3 && row % 4 == 1) {
                    auto* box = item->addComponent<eng::BoxCollider>();
                    box->setTrigger(true);
                    box->setSize({0.6f, 0.6f, 0.6f});
                    ++triggers;
                }
            }
        }
        eng::SceneObject* runner = world.createObject("Runner");
        runner->setPosition({0, 0.5f, -7.5f});
        // Kinematic, because Runner sets the position itself.
        runner->addComponent<eng::Rigidbody>()->setKinematic(true);
        runner->addComponent<eng::BoxCollider>()->setSize({0.8f, 1.6f, 0.8f});
        runner->addComponent<Runner>();
        // Run outside the timed loop, so the cost of the scene's first frames is not measured.
        world.stepFrames(2);
    }
};

void BM_Frame(benchmark::State& state) {
    Course course;
    for (auto _ : state) course.world.step();
    // One stage root, 400 rows, 1,600 items and the runner.
    state.counters["objects"] = 2002;
    // The count starts when the course is built, so it depends on how many iterations ran.
    if (auto* runner = course.world.findActive("Runner"))
        state.counters["triggersEntered"] = runner->getComponent<Runner>()->touched;
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
