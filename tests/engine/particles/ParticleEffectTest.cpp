/*
 * Checks a particle effect component: emission by rate and burst, playback state, motion, spaces,
 * copies, seeds and JSON fields. Time mostly passes through world steps, in which a playing effect
 * emits and ages its particles; some tests call emit() or simulate() directly for full control.
 * Two states need keeping apart: isPlaying() ends with the emission, while isStopped() holds only
 * once the particles are gone as well. Frame counts rest on a world step of 1/60 s, and many allow
 * one frame either way.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/particles/ParticleEffect.h"
#include "engine/resources/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

using eng::ParticleEffect;
using eng::Vec3;

namespace {

// A one-second burst effect whose particles live half a second.
void makeShortBurst(ParticleEffect& e) {
    e.duration = 1;
    e.looping = false;
    e.rateOverTime = 0;
    // Time, count, rounds and the gap between rounds: 20 particles at 0 s, in a single round. As
    // the steady rate is 0, all particles of the effect come from here.
    e.bursts = {{0, 20, 1, 0.01f}};
    e.startLifetime = 0.5f;
    e.startSpeed = 2;
}

}  // namespace

class ParticleEffectTest : public ::testing::Test {
protected:
    // Names may repeat within the world, as the tests tell effects apart by pointer. The pointer
    // is good only while the object lives in the fixture's world.
    ParticleEffect* addEffect(const char* name, eng::SceneObject* parent = nullptr) {
        return world.createObject(name, parent)->addComponent<ParticleEffect>();
    }
    eng::World world;
};

TEST_F(ParticleEffectTest, NonLoopingEffectStopsOnceEmissionAndParticlesAreOver) {
    ParticleEffect* e = addEffect("Particle");
    makeShortBurst(*e);
    // 1.5 s of life against 1 s of emission leaves about 0.5 s, or 30 frames, in which the effect
    // no longer plays but is not yet stopped.
    e->startLifetime = 1.5f;  // outlives the emission
    e->play();
    EXPECT_TRUE(e->isPlaying());
    EXPECT_FALSE(e->isStopped());
    world.step();
    EXPECT_EQ(e->particles().size(), 20u);

    // Emission ends at 1 s (60 frames); the last particles die at 1.5 s.
    int emitting = world.stepUntil([&] { return !e->isPlaying(); }, 200);
    // One of the 60 frames was already stepped above.
    EXPECT_NEAR(emitting, 59, 1);
    EXPECT_FALSE(e->isStopped());
    EXPECT_EQ(e->particles().size(), 20u);
    int dying = world.stepUntil([&] { return e->isStopped(); }, 200);
    EXPECT_NEAR(dying, 30, 1);
    EXPECT_TRUE(e->particles().empty());
    world.stepFrames(10);
    EXPECT_TRUE(e->isStopped());  // and it stays so
}

TEST_F(ParticleEffectTest, SimulationSpeedScalesTime) {
    struct Case {
        float speed;
        int frames;  // until stopped: 1 s of emission at 1/60 s per frame, divided by the speed
    };
    const Case cases[] = {{1, 60}, {2, 30}, {0.5f, 120}};
    for (const auto& c : cases) {
        ParticleEffect* e = addEffect("Particle");
        makeShortBurst(*e);
        // The speed scales emission and ageing alike. The particles are born at 0 s and live 0.5 s
        // of the effect's time, so the end of the 1 s emission decides the stop at every speed.
        e->simulationSpeed = c.speed;
        e->play();
        int n = world.stepUntil([&] { return e->isStopped(); }, 500);
        EXPECT_NEAR(n, c.frames, 1) << c.speed;
    }
    ParticleEffect* paused = addEffect("Paused");
    makeShortBurst(*paused);
    // Zero freezes the effect's own clock and does not end it: after 100 frames it still plays, at
    // time 0.
    paused->simulationSpeed = 0;
    paused->play();
    world.stepFrames(100);
    EXPECT_TRUE(paused->isPlaying());
    EXPECT_FLOAT_EQ(paused->time(), 0);
}

TEST_F(ParticleEffectTest, EmissionByRateAndBurstsWithinTheLimit) {
    ParticleEffect* e = addEffect("Particle");
    e->duration = 2;
    e->looping = true;
    // The test runs for 300 frames, or 5 s, so no particle dies and the count equals the births.
    e->startLifetime = 100;
    e->rateOverTime = 30;
    e->bursts = {{0.5f, 10, 3, 0.1f}};  // 10 at 0.5 s, 0.6 s and 0.7 s of every cycle
    e->play();
    world.stepFrames(60);  // 1 s
    // The rate adds 30 a second and the bursts 3 × 10 a cycle. The tolerance allows for a birth
    // that falls right on a frame's edge.
    EXPECT_NEAR(double(e->particles().size()), 30 + 30, 1);
    world.stepFrames(60);  // 2 s: the first cycle is over
    EXPECT_NEAR(double(e->particles().size()), 60 + 30, 1);
    world.stepFrames(60);  // 3 s: into the second cycle, whose bursts fire again
    EXPECT_NEAR(double(e->particles().size()), 90 + 60, 1);
    EXPECT_TRUE(e->isPlaying());

    // The limit holds back births only; the 150 particles already alive stay.
    e->maxParticles = 100;
    world.stepFrames(120);
    EXPECT_EQ(e->particles().size(), 150u);  // over the limit already: no more are born
    // With true the live particles are cleared too, so the effect is stopped at once, although
    // they had most of their 100 s left.
    e->stop(true);
    EXPECT_TRUE(e->isStopped());
}

TEST_F(ParticleEffectTest, StoppingLetsLiveParticlesFinish) {
    ParticleEffect* e = addEffect("Particle");
    e->startLifetime = 0.25f;
    e->rateOverTime = 60;
    e->play();
    // 0.5 s is twice the lifetime, so births and deaths balance by then, at about 15 live
    // particles.
    world.stepFrames(30);
    e->stop();
    EXPECT_FALSE(e->isPlaying());
    EXPECT_FALSE(e->isStopped());
    std::size_t left = e->particles().size();
    EXPECT_GT(left, 0u);
    // 0.25 s is 15 frames, so after 16 even the youngest particle is dead.
    world.stepFrames(16);
    EXPECT_TRUE(e->isStopped());
}

TEST_F(ParticleEffectTest, ParticlesMoveWithGravityAndChangeOverTheirLife) {
    ParticleEffect* e = addEffect("Particle");
    // A box without size puts the birth exactly at the origin, and with no start speed gravity is
    // the only cause of motion.
    e->shape.type = eng::EmitterShape::Box;
    e->shape.size = {0, 0, 0};
    e->startSpeed = 0;
    e->startLifetime = 1;
    e->rateOverTime = 0;
    e->gravityModifier = 1;
    e->startSize = 2;
    e->startColor = eng::Color(1, 1, 1, 1);
    e->colorOverLifetime = {true, eng::Color(1, 0, 0, 1), eng::Color(0, 0, 1, 0)};
    e->sizeOverLifetime = {true, 1, 0};
    // The rate is 0, so this one particle stays the only one through the simulate() calls.
    e->emit(1);
    // 30 steps are half of the 1 s life, so the changes over lifetime are at their midpoint: size
    // 2 × 0.5 = 1, and colour (0.5, 0, 0.5, 0.5).
    for (int i = 0; i < 30; ++i) e->simulate(1.f / 60.f);
    ASSERT_EQ(e->particles().size(), 1u);
    const eng::Particle& p = e->particles()[0];
    EXPECT_NEAR(p.normalizedAge(), 0.5f, 1e-4f);
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-3f);
    EXPECT_LT(p.position.y, -1.0f);  // about g t^2 / 2 = 1.23 below the start
    // Stepped motion only comes close to the formula: the fall is about 1.27 if each step updates
    // velocity first and 1.19 if position goes first. The range admits both.
    EXPECT_GT(p.position.y, -1.3f);
    EXPECT_NEAR(p.size, 1, 1e-3f);
    EXPECT_NEAR(p.color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.b, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
}

TEST_F(ParticleEffectTest, LocalParticlesFollowTheirObjectAndWorldParticlesStayBehind) {
    ParticleEffect* local = addEffect("Local");
    ParticleEffect* inWorld = addEffect("World");
    inWorld->simulationSpace = eng::SimulationSpace::World;
    for (ParticleEffect* e : {local, inWorld}) {
        e->startSpeed = 0;
        e->shape.type = eng::EmitterShape::Box;
        e->shape.size = {0, 0, 0};
        e->startLifetime = 10;
        e->rateOverTime = 0;
        // The particle has to be born before the object moves; emitted afterwards, both would be
        // at x = 5 and the two spaces would look the same.
        e->emit(1);
        e->object().setPosition({5, 0, 0});
    }
    // No step runs in between, so the local particle's place follows from the object's transform
    // at the time of the call.
    EXPECT_NEAR(local->worldPosition(local->particles()[0]).x, 5, 1e-5f);
    EXPECT_NEAR(inWorld->worldPosition(inWorld->particles()[0]).x, 0, 1e-5f);

    // Shape and scale: a cone along the object's forward, scaled with the object.
    ParticleEffect* cone = addEffect("Cone");
    cone->object().setEuler({0, 90, 0});  // forward is +x
    cone->object().setLocalScale({2, 2, 2});
    cone->simulationSpace = eng::SimulationSpace::World;
    // Radius 0.1 and an angle of 10 degrees. Scaled by 2, births lie within 0.2 of the origin,
    // size 0.5 becomes 1, and the speed along +x is at least 2 × cos 10° = 1.97.
    cone->shape = {eng::EmitterShape::Cone, 0.1f, 10, {1, 1, 1}, false};
    cone->startSpeed = 1;
    cone->startSize = 0.5f;
    cone->emit(50);
    for (const auto& p : cone->particles()) {
        EXPECT_GT(p.velocity.x, 1.9f);  // speed 1, scaled by 2, within 10 degrees of +x
        EXPECT_NEAR(p.size, 1, 1e-5f);
        EXPECT_LE(glm::length(p.position), 0.2f + 1e-5f);
    }
}

TEST_F(ParticleEffectTest, PlayingAParentPlaysItsChildren) {
    ParticleEffect* parent = addEffect("Particle");
    ParticleEffect* child = addEffect("Sparks", &parent->object());
    ParticleEffect* grandchild = addEffect("Smoke", &child->object());
    for (ParticleEffect* e : {parent, child, grandchild}) {
        makeShortBurst(*e);
        // Leaves parent->play() as the one thing that starts the three effects.
        e->playOnAwake = false;
    }
    // Its particles outlast the 1 s of emission by 2 s, so it is still alive when the parent stops
    // after about 1 s.
    grandchild->startLifetime = 3;
    parent->play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_TRUE(grandchild->isPlaying());
    world.stepUntil([&] { return parent->isStopped(); }, 500);
    EXPECT_TRUE(child->isStopped());
    EXPECT_FALSE(grandchild->isStopped());
    // By default isStopped() looks at this effect alone; with children, one live descendant is
    // enough to make it false.
    EXPECT_FALSE(parent->isStopped(/*withChildren=*/true));

    // With this off, stop(true) clears the parent only, and the particles of the grandchild
    // survive.
    parent->playChildren = false;
    parent->play();
    parent->stop(true);
    EXPECT_TRUE(parent->isStopped());
    EXPECT_FALSE(grandchild->isStopped());
}

TEST_F(ParticleEffectTest, PlayOnAwakeStartsWhenTheObjectComesAlive) {
    // Built outside any world. playOnAwake is left at its default, which is on, and instantiate()
    // sets it off for the copy at once, without a step.
    auto tmpl = std::make_unique<eng::SceneObject>("Effect");
    auto* e = tmpl->addComponent<ParticleEffect>();
    makeShortBurst(*e);
    EXPECT_TRUE(e->isStopped());  // a template does not play
    eng::SceneObject* copy = world.instantiate(*tmpl);
    EXPECT_TRUE(copy->getComponent<ParticleEffect>()->isPlaying());
    EXPECT_TRUE(e->isStopped());
}

TEST_F(ParticleEffectTest, SameSeedSameParticlesAndCopiesDrawTheirOwn) {
    auto run = [](std::uint64_t worldSeed) {
        eng::WorldOptions options;
        options.seed = worldSeed;
        // Each run has its own world, so the numbers depend on the seed alone and not on what
        // other effects have drawn before.
        eng::World w(options);
        auto* e = w.createObject("Particle")->addComponent<ParticleEffect>();
        e->shape.type = eng::EmitterShape::Sphere;
        e->startSpeed = {1, 3};
        // Far longer than the 20 frames of the run, so no particle is missing from the list.
        e->startLifetime = 10;
        e->play();
        w.stepFrames(20);
        std::vector<Vec3> positions;
        for (const auto& p : e->particles()) positions.push_back(p.position);
        return positions;
    };
    auto a = run(7), b = run(7), c = run(8);
    // Two empty lists would be equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);

    // Two copies of one template get different random numbers.
    auto tmpl = std::make_unique<eng::SceneObject>("Effect");
    auto* e = tmpl->addComponent<ParticleEffect>();
    e->shape.type = eng::EmitterShape::Sphere;
    // Five particles at 0 s, so that a single step gives both copies something to compare.
    e->bursts = {{0, 5, 1, 0.01f}};
    auto* first = world.instantiate(*tmpl)->getComponent<ParticleEffect>();
    auto* second = world.instantiate(*tmpl)->getComponent<ParticleEffect>();
    world.step();
    ASSERT_EQ(first->particles().size(), second->particles().size());
    EXPECT_NE(first->particles()[0].position, second->particles()[0].position);
    // The template is in no world, so the step does not reach it.
    EXPECT_EQ(e->particles().size(), 0u);
}

TEST_F(ParticleEffectTest, ReadsItsFieldsAndNamesABadOne) {
    ParticleEffect* e = addEffect("Particle");
    e->readJson(nlohmann::json::parse(R"({
        "duration": 1.5, "looping": false, "playOnAwake": false, "playChildren": false,
        "startLifetime": [0.5, 1], "startSpeed": 3, "startSize": [0.1, 0.2], "startRotation": [0, 360],
        "startColor": ["#ff0000", "#ffff00"], "gravityModifier": 0.5, "simulationSpace": "World",
        "simulationSpeed": 2, "maxParticles": 64, "seed": 9,
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 30}]},
        "shape": {"type": "Sphere", "radius": 0.25, "fromShell": true},
        "colorOverLifetime": [[1, 1, 1, 1], [1, 1, 1, 0]], "sizeOverLifetime": [1, 0]})"));
    EXPECT_FLOAT_EQ(e->duration, 1.5f);
    EXPECT_FALSE(e->looping);
    EXPECT_FALSE(e->playChildren);
    EXPECT_FLOAT_EQ(e->startLifetime.min, 0.5f);
    EXPECT_FLOAT_EQ(e->startLifetime.max, 1);
    // A single number sets both ends of a range, while a pair such as startLifetime sets them
    // separately.
    EXPECT_FLOAT_EQ(e->startSpeed.min, 3);
    EXPECT_FLOAT_EQ(e->startSpeed.max, 3);
    // The second colour of the pair; six hex digits leave alpha at 1.
    EXPECT_EQ(e->startColor.max, eng::Color(1, 1, 0, 1));
    EXPECT_EQ(e->simulationSpace, eng::SimulationSpace::World);
    EXPECT_EQ(e->maxParticles, 64);
    ASSERT_EQ(e->bursts.size(), 1u);
    EXPECT_EQ(e->bursts[0].count, 30);
    EXPECT_EQ(e->shape.type, eng::EmitterShape::Sphere);
    EXPECT_TRUE(e->shape.fromShell);
    // Naming the field is enough to switch the change on; the JSON has no flag for it.
    EXPECT_TRUE(e->colorOverLifetime.enabled);
    EXPECT_FLOAT_EQ(e->colorOverLifetime.end.a, 0);
    EXPECT_TRUE(e->sizeOverLifetime.enabled);

    struct Bad {
        const char* json;
        // Text the error message must contain. It need not be the innermost key: a bad count is
        // found by the index of its burst.
        const char* field;
    };
    const Bad bad[] = {{R"({"shape": {"type": "Donut"}})", "type"},
                       {R"({"startSize": [1, 2, 3]})", "startSize"},
                       {R"({"emission": {"bursts": [{"count": "many"}]}})", "burst 0"},
                       {R"({"simulationSpace": "Galaxy"})", "simulationSpace"}};
    for (const auto& b : bad) {
        try {
            e->readJson(nlohmann::json::parse(b.json));
            // Must throw. If it returns, the failure is recorded, and an exception of another type
            // passes the catch and fails the test as well.
            ADD_FAILURE() << b.json;
        } catch (const eng::FieldError& ex) {
            EXPECT_NE(std::string(ex.what()).find(b.field), std::string::npos) << ex.what();
        }
    }
}
