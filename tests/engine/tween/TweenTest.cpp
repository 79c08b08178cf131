/*
 * Checks when tweens move, finish, stop and vanish, by stepping a world and recording the frame in
 * which each callback arrives. The tween phase comes after onUpdate and resumed routines and
 * before onLateUpdate, so a tween started before it moves in that same frame, while one started in
 * or after it waits for the next. Tweens advance in the order they were started, which decides
 * what a callback can still prevent in its own frame. Probe collects the results, Hooks runs code
 * in a chosen phase, and the fixture supplies world and target. At the default step of 1/60 s,
 * 0.05 s takes three frames.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace {

using eng::Easing;
using eng::Vec3;

// What one tween delivered, stamped with the frame it arrived in.
struct Probe {
    struct Update {
        std::int64_t frame;
        Vec3 value;
    };
    // Must be set before the first callback arrives, because each callback reads the frame count
    // through it.
    eng::World* world = nullptr;
    std::vector<Update> updates;
    std::vector<std::int64_t> completions;

    // The returned callbacks hold a pointer to this Probe, so it must stay where it is for as long
    // as a tween may still call them. Floats are stored in x, so both kinds of update share one
    // list.
    std::function<void(float)> onFloat() {
        return [this](float v) { updates.push_back({world->time().frameCount, Vec3(v, 0, 0)}); };
    }
    std::function<void(const Vec3&)> onVector() {
        return [this](const Vec3& v) { updates.push_back({world->time().frameCount, v}); };
    }
    std::function<void()> onComplete() {
        return [this] { completions.push_back(world->time().frameCount); };
    }
    // With nothing delivered this gives -1, so a tween that never ran fails the comparison instead
    // of reading an empty list.
    std::int64_t firstFrame() const { return updates.empty() ? -1 : updates.front().frame; }
    float last() const { return updates.empty() ? -1.f : updates.back().value.x; }
};

// Runs game code in a chosen phase of the frame.
struct Hooks : eng::BehaviourOf<Hooks> {
    std::function<void()> update, late, routineStep;
    void onUpdate() override {
        if (update) update();
    }
    void onLateUpdate() override {
        if (late) late();
    }
    // Gives up the rest of the current frame, then runs routineStep once when the scheduler
    // resumes it in a later frame, ahead of that frame's tween phase.
    eng::Routine nextFrameThenRun() {
        co_await eng::nextFrame();
        if (routineStep) routineStep();
    }
};

class TweenTest : public ::testing::Test {
protected:
    // Declared first because the next two members are initialised from it, and members are built
    // in declaration order.
    eng::World world;
    eng::Tweens& tweens = world.tweens();
    eng::SceneObject* obj = world.createObject("Target");

    std::int64_t frame() const { return world.time().frameCount; }
    Probe probe() { return Probe{&world, {}, {}}; }

    // A camera shot: six orbit values tweened side by side on one object.
    float orbit[6] = {};
    std::int64_t shotStartedIn = -1;
    // Each tween starts from the value orbit[i] holds now and writes back to the same slot. The
    // targets are 1 to 6, all different from the initial 0, so a slot that never moved can be told
    // from one that did.
    void startShot() {
        shotStartedIn = frame();
        for (int i = 0; i < 6; ++i)
            tweens.value(*obj, orbit[i], float(i + 1), 0.1f, Easing::EaseOutCirc, [this, i](float v) { orbit[i] = v; });
    }
};

TEST_F(TweenTest, OneSecondAtSixtyFramesEndsExactlyInItsSixtiethFrame) {
    Probe p = probe();
    auto* hooks = obj->addComponent<Hooks>();
    std::int64_t startFrame = -1;
    // The hook runs in every frame, so startFrame also serves as the guard that starts only one
    // tween. Starting in onUpdate, ahead of the tween phase, makes the starting frame the first of
    // the sixty; the last is therefore startFrame + 59. The ten spare steps would expose a late
    // update or a second completion.
    hooks->update = [&] {
        if (startFrame < 0) {
            startFrame = frame();
            tweens.value(*obj, 2.f, 5.f, 1.f, Easing::Linear, p.onFloat(), p.onComplete());
        }
    };
    world.stepFrames(70);

    ASSERT_EQ(p.updates.size(), 60u);
    EXPECT_EQ(p.firstFrame(), startFrame);  // the frame it was started in moves it already
    EXPECT_NEAR(p.updates.front().value.x, 2.f + 3.f / 60.f, 1e-5f);
    // Index 29 is the thirtieth update, half of the second, so the value is 2 + 3 * 0.5 = 3.5.
    EXPECT_NEAR(p.updates[29].value.x, 3.5f, 1e-5f);
    EXPECT_EQ(p.updates.back().frame, startFrame + 59);
    EXPECT_EQ(p.last(), 5.f);  // the end value itself, not a near miss
    EXPECT_EQ(p.completions, std::vector<std::int64_t>{startFrame + 59});
    EXPECT_FALSE(tweens.isTweening(*obj));
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTest, FramesToCompleteFollowSummedStepsWithSlack) {
    struct Row {
        float time, dt;
        std::size_t frames;
    };
    // A tween ends with the first step whose summed time reaches its length, within a small
    // tolerance. For 0.5 s in steps of 0.2 the sums are 0.2, 0.4 and 0.6, so the third step ends
    // it. A zero length still delivers one update, holding the end value, and one completion.
    const Row rows[] = {
        {1.f, 1.f / 60.f, 60},
        {0.3f, 0.1f, 3},  // three float steps of 0.1 fall just short of 0.3f
        {0.5f, 0.6f, 1},  // one long step is clamped to the end
        {0.5f, 0.2f, 3},
        {0.f, 1.f / 60.f, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("time " + std::to_string(r.time) + " dt " + std::to_string(r.dt));
        eng::World w;
        eng::SceneObject* o = w.createObject("Target");
        Probe p{&w, {}, {}};
        w.tweens().value(*o, 0.f, 1.f, r.time, Easing::EaseOutQuad, p.onFloat(), p.onComplete());
        // Eighty steps outlast the longest row, so extra updates would change the count.
        for (int i = 0; i < 80; ++i) w.step(r.dt);
        ASSERT_EQ(p.updates.size(), r.frames);
        EXPECT_EQ(p.last(), 1.f);
        ASSERT_EQ(p.completions.size(), 1u);
        EXPECT_EQ(p.completions[0], p.updates.back().frame);
        // The end value may appear only in the last update, the one that shares its frame with the
        // completion.
        for (std::size_t i = 0; i + 1 < p.updates.size(); ++i) EXPECT_LT(p.updates[i].value.x, 1.f);
    }
}

TEST_F(TweenTest, FirstAdvanceDependsOnThePhaseItWasStartedIn) {
    struct Row {
        const char* phase;
        int delay;  // frames between the starting frame and the first update
    };
    const Row rows[] = {{"update", 0}, {"routine", 0}, {"tween callback", 1}, {"late update", 1}, {"between frames", 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.phase);
        eng::World w;
        eng::SceneObject* o = w.createObject("Target");
        auto* hooks = o->addComponent<Hooks>();
        Probe p{&w, {}, {}};
        std::int64_t startedIn = -1;
        // Notes the frame before starting the tween, so the delay is counted from the phase that
        // made the call. Between frames the counter still shows the last finished frame, hence the
        // delay of 1 in that row.
        auto begin = [&] {
            startedIn = w.time().frameCount;
            w.tweens().value(*o, 0.f, 1.f, 0.05f, Easing::Linear, p.onFloat(), p.onComplete());
        };
        const std::string phase = r.phase;
        w.step();  // frame 1: the behaviour starts
        // The hooks are installed after frame 1 and fire in every later frame; the check on
        // startedIn lets only the first call start a tween.
        if (phase == "update") hooks->update = [&] { if (startedIn < 0) begin(); };
        if (phase == "late update") hooks->late = [&] { if (startedIn < 0) begin(); };
        if (phase == "routine") {
            // Set before the routine starts, since the routine reads it when it resumes and skips
            // an empty function.
            hooks->routineStep = begin;
            hooks->startRoutine(hooks->nextFrameThenRun());
        }
        // A zero-length tween without an update callback serves only to run begin inside the tween
        // phase. The tween it starts is not advanced in that same pass.
        if (phase == "tween callback") w.tweens().value(*o, 0.f, 1.f, 0.f, Easing::Linear, nullptr, begin);
        if (phase == "between frames") begin();
        w.stepFrames(10);

        // Catches a row whose phase never called begin; without it the later comparisons would
        // work with -1.
        ASSERT_NE(startedIn, -1);
        EXPECT_EQ(p.firstFrame(), startedIn + r.delay);
        ASSERT_EQ(p.updates.size(), 3u);
        // 0.05 s is three steps of 1/60 s, so completion comes two frames after the first update,
        // whatever the phase.
        EXPECT_EQ(p.completions, std::vector<std::int64_t>{p.firstFrame() + 2});
    }
}

TEST_F(TweenTest, SeveralTweensOnOneObjectRunSideBySide) {
    Probe dist = probe(), height = probe(), glide = probe();
    obj->setPosition({1, 0, 0});
    // Five tweens with three different lengths share one target. The first 30 steps finish those
    // of 0.25 s and 0.5 s, with 15 and 30 updates, and leave only the one of 1 s.
    tweens.value(*obj, 3.f, 2.f, 0.5f, Easing::EaseOutCirc, dist.onFloat());
    tweens.value(*obj, 0.f, 1.f, 1.f, Easing::EaseOutCirc, height.onFloat(), height.onComplete());
    tweens.value(*obj, Vec3(0), Vec3(1, 2, 3), 0.25f, Easing::EaseOutQuad, glide.onVector(), glide.onComplete());
    tweens.moveTo(*obj, {1, 5, 0}, 0.5f, Easing::EaseOutQuint);
    tweens.scaleTo(*obj, Vec3(0.4f), 0.5f, Easing::EaseOutQuint);
    EXPECT_EQ(tweens.count(), 5u);

    world.stepFrames(30);  // 0.5 s
    EXPECT_EQ(dist.updates.size(), 30u);
    EXPECT_EQ(dist.last(), 2.f);
    EXPECT_EQ(glide.updates.size(), 15u);
    EXPECT_EQ(glide.updates.back().value, Vec3(1, 2, 3));
    EXPECT_EQ(glide.completions.size(), 1u);
    EXPECT_EQ(obj->position(), Vec3(1, 5, 0));
    EXPECT_EQ(obj->localScale(), Vec3(0.4f));
    EXPECT_TRUE(tweens.isTweening(*obj));  // the 1 s tween still runs
    EXPECT_EQ(tweens.count(), 1u);
    EXPECT_EQ(height.updates.size(), 30u);

    world.stepFrames(30);
    EXPECT_EQ(height.last(), 1.f);
    EXPECT_EQ(height.completions.size(), 1u);
    EXPECT_FALSE(tweens.isTweening(*obj));
}

TEST_F(TweenTest, RemoveTweensStopsOnlyThatObjectWithoutCompletion) {
    eng::SceneObject* other = world.createObject("Other");
    Probe a = probe(), b = probe(), c = probe();
    tweens.value(*obj, 0.f, 1.f, 1.f, Easing::Linear, a.onFloat(), a.onComplete());
    tweens.moveTo(*obj, {9, 9, 9}, 1.f, Easing::Linear, b.onComplete());
    tweens.value(*other, 0.f, 1.f, 1.f, Easing::Linear, c.onFloat(), c.onComplete());
    world.stepFrames(10);
    // Removal must leave the object where the tween had brought it, neither back at its start nor
    // moved on to the target.
    const Vec3 reached = obj->position();
    EXPECT_TRUE(tweens.isTweening(*obj));

    tweens.removeTweens(*obj);
    EXPECT_FALSE(tweens.isTweening(*obj));
    EXPECT_TRUE(tweens.isTweening(*other));
    // Ten steps are done already, so c gets the 50 updates it still needs and completes, while a
    // stays at 10.
    world.stepFrames(60);

    EXPECT_EQ(a.updates.size(), 10u);
    EXPECT_TRUE(a.completions.empty());
    EXPECT_TRUE(b.completions.empty());
    EXPECT_EQ(obj->position(), reached);
    EXPECT_EQ(c.updates.size(), 60u);
    EXPECT_EQ(c.completions.size(), 1u);
    tweens.removeTweens(*obj);  // nothing left to remove: harmless
}

TEST_F(TweenTest, StopEndsOneTweenByItsId) {
    Probe a = probe(), b = probe();
    // 0.1 s is six steps, so both tweens are still running after the single step below.
    const eng::TweenId first = tweens.value(*obj, 0.f, 1.f, 0.1f, Easing::Linear, a.onFloat(), a.onComplete());
    const eng::TweenId second = tweens.value(*obj, 0.f, 1.f, 0.1f, Easing::Linear, b.onFloat(), b.onComplete());
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    world.step();

    EXPECT_TRUE(tweens.stop(first));
    EXPECT_FALSE(tweens.isRunning(first));
    EXPECT_TRUE(tweens.isRunning(second));
    // Stopping succeeds once per tween: a repeated stop, a default id and the id of a completed
    // tween all return false.
    EXPECT_FALSE(tweens.stop(first));
    EXPECT_FALSE(tweens.stop(eng::TweenId{}));
    world.stepFrames(10);

    EXPECT_EQ(a.updates.size(), 1u);
    EXPECT_TRUE(a.completions.empty());
    EXPECT_EQ(b.completions.size(), 1u);
    EXPECT_FALSE(tweens.isRunning(second));
    EXPECT_FALSE(tweens.stop(second));  // completed ids are not running any more
}

TEST_F(TweenTest, DestroyedTargetDropsItsTweensSilently) {
    struct Row {
        const char* what;
        bool destroyParent;
        bool fromUpdate;  // destroyed during the frame, before the tween phase
    };
    const Row rows[] = {{"object, between frames", false, false},
                        {"object, in onUpdate", false, true},
                        {"parent, in onUpdate", true, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        eng::World w;
        eng::SceneObject* parent = w.createObject("Parent");
        eng::SceneObject* o = w.createObject("Target", parent);
        // The hook sits on the parent so that it keeps running when only the child is destroyed.
        // In the last row the parent is destroyed, and the child's tweens have to go with it.
        auto* hooks = parent->addComponent<Hooks>();
        Probe p{&w, {}, {}};
        w.tweens().value(*o, 0.f, 1.f, 1.f, Easing::Linear, p.onFloat(), p.onComplete());
        w.tweens().scaleTo(*o, Vec3(2), 1.f, Easing::Linear, p.onComplete());
        w.stepFrames(5);
        // The hook gets its own copy of this Ref, since it may run again in frames after the
        // object is gone.
        eng::Ref<eng::SceneObject> victim(r.destroyParent ? parent : o);
        if (r.fromUpdate)
            hooks->update = [&w, victim] { w.destroy(victim.get()); };
        else
            w.destroy(victim.get());
        // Only in this case has destroy been called by now; in the other rows it happens in the
        // next step. The object can still be passed here because destruction is queued.
        if (!r.fromUpdate) {
            EXPECT_FALSE(w.tweens().isTweening(*o));  // queued for destruction: no longer counts
        }

        w.stepFrames(70);
        // The five updates come from the five steps before the destruction. In the onUpdate rows
        // the target is already marked when the sixth frame reaches its tween phase, so that frame
        // adds none.
        EXPECT_EQ(p.updates.size(), 5u);  // no update in the frame of destruction either
        EXPECT_TRUE(p.completions.empty());
        EXPECT_EQ(w.tweens().count(), 0u);
    }
}

TEST_F(TweenTest, InactiveTargetKeepsAdvancing) {
    Probe p = probe();
    tweens.scaleTo(*obj, Vec3(1), 0.2f, Easing::EaseOutBack, p.onComplete());
    obj->setActive(false);
    // Twelve steps are exactly 0.2 s, so the completion has to arrive while the object is
    // inactive.
    world.stepFrames(12);
    EXPECT_EQ(obj->localScale(), Vec3(1));
    EXPECT_EQ(p.completions.size(), 1u);
}

TEST_F(TweenTest, CompletionCanChainATweenOnTheSameObject) {
    // Scale up, then back down from the completion callback (a "pop" of a label).
    std::int64_t upDone = -1, downDone = -1;
    std::vector<float> scales;
    auto* hooks = obj->addComponent<Hooks>();
    // onLateUpdate comes after the tween phase, so scales[n] is what frame n + 1 ended with.
    hooks->late = [&] { scales.push_back(obj->localScale().x); };
    tweens.scaleTo(*obj, Vec3(1.5f), 0.05f, Easing::Linear, [&] {
        upDone = frame();
        EXPECT_FALSE(tweens.isTweening(*obj));  // the finished tween is already gone
        tweens.scaleTo(*obj, Vec3(1), 0.05f, Easing::Linear, [&] { downDone = frame(); });
        EXPECT_TRUE(tweens.isTweening(*obj));
    });
    world.stepFrames(10);

    // The first tween starts between frames and moves in frames 1 to 3. The second starts inside
    // the tween phase of frame 3, so it moves in frames 4 to 6.
    EXPECT_EQ(upDone, 3);
    EXPECT_EQ(downDone, 6);
    ASSERT_GE(scales.size(), 6u);
    EXPECT_EQ(scales[2], 1.5f);
    // Frame 4 is one third of the way from 1.5 back to 1, about 1.333; the frame in between shows
    // no jump.
    EXPECT_NEAR(scales[3], 1.5f - 0.5f / 3.f, 1e-5f);
    EXPECT_EQ(scales[5], 1.f);
}

TEST_F(TweenTest, UpdateCallbackStartingManyTweens) {
    std::vector<std::int64_t> orbitFirstMoved;
    // The comparison with 1.f is reliable because the last update delivers the end value exactly
    // and earlier ones stay below it. The six new tweens are thus added while the running ones are
    // still being advanced.
    tweens.value(*obj, 0.f, 1.f, 0.05f, Easing::Linear, [this](float v) {
        if (v == 1.f) startShot();
    });
    auto* hooks = obj->addComponent<Hooks>();
    hooks->late = [&] {
        // Records only the first frame in which the last of the six slots has left 0.
        if (orbitFirstMoved.empty() && orbit[5] != 0.f) orbitFirstMoved.push_back(frame());
    };
    world.stepFrames(3);
    EXPECT_EQ(shotStartedIn, 3);
    // The tween that started the shot has finished, so just the six new ones count.
    EXPECT_EQ(tweens.count(), 6u);
    // The shot lasts 0.1 s, six frames, and begins one frame after its start: frames 4 to 9.
    world.stepFrames(6);
    EXPECT_EQ(orbitFirstMoved, std::vector<std::int64_t>{4});
    for (int i = 0; i < 6; ++i) EXPECT_EQ(orbit[i], float(i + 1));
    EXPECT_FALSE(tweens.isTweening(*obj));
}

TEST_F(TweenTest, UpdateCallbackRemovingTweensOfItsObject) {
    // The glide of a camera node: a new glide removes whatever runs on the node.
    Probe first = probe(), later = probe(), started = probe(), other = probe();
    eng::SceneObject* node = world.createObject("Node");
    int calls = 0;
    // In the third frame this callback removes its own tween while it is still executing. The
    // callable therefore has to survive until it returns, and the pass must carry on to the node's
    // tween, which gets its full 60 updates.
    tweens.value(*obj, 0.f, 1.f, 1.f, Easing::Linear, [&](float) {
        if (++calls == 3) {
            tweens.value(*obj, 0.f, 1.f, 1.f, Easing::Linear, started.onFloat(), started.onComplete());
            tweens.removeTweens(*obj);  // also the one just started and this one itself
        }
    }, first.onComplete());
    tweens.value(*obj, 0.f, 1.f, 1.f, Easing::Linear, later.onFloat(), later.onComplete());
    tweens.value(*node, 0.f, 1.f, 1.f, Easing::Linear, other.onFloat());
    world.stepFrames(70);

    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(first.completions.empty());
    // It was started after the removing tween and so comes later in each pass: it moved in frames
    // 1 and 2 but was gone before its turn in frame 3.
    EXPECT_EQ(later.updates.size(), 2u);  // removed before its turn in the third frame
    EXPECT_TRUE(later.completions.empty());
    EXPECT_TRUE(started.updates.empty());
    EXPECT_EQ(other.updates.size(), 60u);
    EXPECT_FALSE(tweens.isTweening(*obj));
}

TEST_F(TweenTest, CallbacksStoppingAndReplacingTweensMidAdvance) {
    Probe a = probe(), b = probe(), replacement = probe();
    // Declared ahead of the tweens because the callback captures them by reference and they are
    // assigned only when value returns. That is early enough, as the callbacks first run when the
    // world steps.
    eng::TweenId bId, aId;
    aId = tweens.value(*obj, 0.f, 1.f, 1.f, Easing::Linear, [&](float v) {
        a.updates.push_back({frame(), Vec3(v, 0, 0)});
        if (a.updates.size() == 2) {
            EXPECT_TRUE(tweens.stop(bId));
            EXPECT_TRUE(tweens.stop(aId));  // its own id, from inside its callback
            tweens.value(*obj, 10.f, 20.f, 0.1f, Easing::Linear, replacement.onFloat(), replacement.onComplete());
        }
    }, a.onComplete());
    bId = tweens.value(*obj, 0.f, 1.f, 1.f, Easing::Linear, b.onFloat(), b.onComplete());
    // Stopped by its own update callback in its last frame: no completion.
    Probe last = probe();
    eng::TweenId lastId;
    lastId = tweens.value(*obj, 0.f, 1.f, 0.05f, Easing::Linear, [&](float v) {
        last.updates.push_back({frame(), Vec3(v, 0, 0)});
        // The update comes before the completion, so stopping on the end value still suppresses
        // the completion.
        if (v == 1.f) tweens.stop(lastId);
    }, last.onComplete());
    world.stepFrames(20);

    EXPECT_EQ(a.updates.size(), 2u);
    EXPECT_TRUE(a.completions.empty());
    // b follows a in each pass: it moves in frame 1, and in frame 2 it is stopped before its turn.
    EXPECT_EQ(b.updates.size(), 1u);
    EXPECT_TRUE(b.completions.empty());
    // The replacement starts inside the tween phase of frame 2, so its six frames are 3 to 8.
    EXPECT_EQ(replacement.firstFrame(), 3);
    EXPECT_EQ(replacement.last(), 20.f);
    EXPECT_EQ(replacement.completions, std::vector<std::int64_t>{8});
    EXPECT_EQ(last.updates.size(), 3u);
    EXPECT_TRUE(last.completions.empty());
}

TEST_F(TweenTest, CallbackDestroyingTheTargetDropsItsRemainingTweens) {
    Probe later = probe();
    // Completes in frame 3 and destroys the target in the middle of the pass. This tween must be
    // started first, since the test depends on it coming before the other one.
    tweens.value(*obj, 0.f, 1.f, 0.05f, Easing::Linear, nullptr, [&] { world.destroy(obj); });
    tweens.value(*obj, 0.f, 1.f, 1.f, Easing::Linear, later.onFloat(), later.onComplete());
    world.stepFrames(10);
    EXPECT_EQ(later.updates.size(), 2u);  // the third frame's update comes after the destroy
    EXPECT_TRUE(later.completions.empty());
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTest, MoveAndScaleStartFromTheCurrentValueAndEndOnTarget) {
    eng::SceneObject* parent = world.createObject("Parent");
    // The parent is moved, turned and scaled, so a move that mixed up local and world coordinates
    // would miss the values below.
    parent->setPosition({0, 1, 0});
    parent->setLocalEuler({0, 90, 0});
    parent->setLocalScale(Vec3(2));
    eng::SceneObject* child = world.createObject("Child", parent);
    child->setPosition({1, 2, 3});
    child->setLocalScale(Vec3(0));
    obj->setPosition({1, 2, 3});

    const Vec3 goal(1, -0.75f, 7.5f);
    tweens.moveTo(*obj, goal, 1.f, Easing::Linear);
    tweens.moveTo(*child, goal, 1.f, Easing::Linear);
    tweens.scaleTo(*child, Vec3(1), 1.f, Easing::EaseOutBack);
    world.stepFrames(30);
    // Halfway, y is (2 - 0.75) / 2 = 0.625 and z is (3 + 7.5) / 2 = 5.25.
    EXPECT_NEAR(obj->position().y, 0.625f, 1e-5f);
    EXPECT_NEAR(obj->position().z, 5.25f, 1e-5f);
    EXPECT_NEAR(child->position().z, 5.25f, 1e-4f);  // world position, through the parent
    // EaseOutBack is at about 1.0877 halfway, and the scale runs from 0 to 1, so it shows that
    // value directly.
    EXPECT_GT(child->localScale().x, 1.f);            // overshooting on the way

    world.stepFrames(30);
    EXPECT_EQ(obj->position(), goal);
    // The child's world position is computed through its parent's transform, which rounds, so it
    // is compared with a tolerance while obj must match exactly.
    EXPECT_NEAR(child->position().x, goal.x, 1e-5f);
    EXPECT_NEAR(child->position().y, goal.y, 1e-5f);
    EXPECT_NEAR(child->position().z, goal.z, 1e-5f);
    EXPECT_EQ(child->localScale(), Vec3(1));
}

TEST_F(TweenTest, BadCallsAreReportedAndNothingBreaks) {
    // Has to exist before the calls below, whose messages it collects.
    eng::LogCapture log;
    Probe p = probe(), survivor = probe();

    // A negative or endless time completes at once, with a warning naming the object.
    tweens.value(*obj, 0.f, 4.f, -1.f, Easing::Linear, p.onFloat(), p.onComplete());
    EXPECT_TRUE(log.contains("\"Target\""));

    // A throwing callback stops its own tween only.
    tweens.value(*obj, 0.f, 1.f, 1.f, Easing::Linear, [](float) { throw std::runtime_error("boom"); },
                 p.onComplete());
    tweens.value(*obj, 0.f, 1.f, 0.05f, Easing::Linear, survivor.onFloat(), survivor.onComplete());

    // An object of another world cannot be tweened by this one.
    eng::World otherWorld;
    eng::SceneObject* stranger = otherWorld.createObject("Stranger");
    // The refusal shows as an empty id, which tests as false.
    EXPECT_FALSE(tweens.moveTo(*stranger, Vec3(1), 1.f, Easing::Linear));
    EXPECT_TRUE(log.contains("\"Stranger\""));

    world.stepFrames(5);
    EXPECT_EQ(p.updates.size(), 1u);
    EXPECT_EQ(p.last(), 4.f);
    // The throwing tween reports to the same probe, so a completion of its own would make this 2.
    EXPECT_EQ(p.completions.size(), 1u);  // only the zero-length one completed
    EXPECT_TRUE(log.contains("boom"));
    EXPECT_EQ(survivor.completions.size(), 1u);
    EXPECT_EQ(tweens.count(), 0u);
}

}  // namespace
