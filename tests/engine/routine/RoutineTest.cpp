/*
 * Starts coroutine routines on a behaviour and checks in which frames their parts run and what
 * ends them early. The fixture steps its world once, so the tests begin in frame 1 and a routine
 * started between steps stamps its first entries "@1". From there a test steps the world and
 * compares the journal, where a missing or extra entry tells as much as a wrong frame number.
 * Handles and the scheduler's running count show whether a routine ended by itself, was stopped or
 * is still held.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace {

using V = std::vector<std::string>;

// A behaviour whose routines write "what@frame" into a journal.
struct Host : eng::BehaviourOf<Host> {
    std::vector<std::string> journal;
    bool flag = false;

    void note(const std::string& what) { journal.push_back(what + "@" + std::to_string(world()->time().frameCount)); }

    // Costs n frames: with n = 3, started in frame 1, the waits resume in frames 2, 3 and 4, so
    // "end" is written in frame 4. With n = 0 both notes fall in the same frame.
    eng::Routine frames(int n) {
        note("begin");
        for (int i = 0; i < n; ++i) co_await eng::nextFrame();
        note("end");
    }
    eng::Routine seconds(double s) {
        note("begin");
        co_await eng::waitSeconds(s);
        note("end");
    }
    eng::Routine untilFlag() {
        note("begin");
        co_await eng::waitUntil([this] { return flag; });
        note("end");
    }
    eng::Routine immediate() {
        note("immediate");
        co_return;
    }
    eng::Routine parent() {
        note("parent");
        co_await frames(2);  // started as a child and waited for
        note("parent-after");
        co_await immediate();  // a child that never waits does not cost a frame
        note("parent-done");
    }
    eng::Routine endless() {
        for (;;) {
            note("tick");
            co_await eng::nextFrame();
        }
    }
    // Makes depth + 1 nested routines, none of which waits for a frame, so the whole chain unwinds
    // in the call that starts it.
    eng::Routine deep(int depth) {
        if (depth > 0) co_await deep(depth - 1);
    }
    // A coroutine keeps a reference parameter as a reference, so both arguments are read before
    // the first wait, while the caller's list still exists. The bool is printed as a number: true
    // gives "1".
    eng::Routine named(const eng::RoutineArgs& args) {
        note("named:" + std::to_string(eng::routineArg<bool>(args, 0)) + ":" + std::to_string(eng::routineArg<int>(args, 1, -1)));
        co_await eng::nextFrame();
        note("named-end");
    }
    eng::Routine deactivateSelf() {
        note("before");
        object().setActive(false);
        note("after");  // runs on to the next wait, then the routine is gone
        co_await eng::nextFrame();
        note("never");
    }
    // The wait comes first so that the exception is raised inside a later world step and not in
    // the call to startRoutine.
    eng::Routine throwing() {
        co_await eng::nextFrame();
        throw std::runtime_error("boom");
    }
    void onCreate() override {
        registerRoutine("Named", [this](const eng::RoutineArgs& a) { return named(a); });
        registerRoutine("Frames2", [this](const eng::RoutineArgs&) { return frames(2); });
    }
};

class RoutineTest : public ::testing::Test {
protected:
    eng::World world;
    Host* host = nullptr;
    void SetUp() override {
        host = world.createObject("Host")->addComponent<Host>();
        world.step();  // frame 1: started
    }
};

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitAndResumesEachFrame) {
    host->startRoutine(host->frames(3));
    EXPECT_EQ(host->journal, (V{"begin@1"}));
    world.stepFrames(3);
    EXPECT_EQ(host->journal, (V{"begin@1", "end@4"}));
}

TEST_F(RoutineTest, SecondsWaitResumesInTheFirstFrameThatReachesTheTime) {
    struct Case {
        double seconds;
        float step;
        std::int64_t endFrame;
    } cases[] = {
        {0.1, 1.f / 60, 1 + 6},   // six 1/60 steps sum to 0.1 (within the tolerance)
        {1.0, 1.f / 60, 1 + 60},
        {0.5, 0.2f, 1 + 3},       // 0.2, 0.4, 0.6
        {0.0, 1.f / 60, 1 + 1},   // zero still waits for the next frame
        {0.4, 1.f / 30, 1 + 12},
    };
    // A fresh world per case keeps the frame count at 1 when the routine starts. The limit of 500
    // frames turns a wait that does not end into a failed size check, and that check has to stop
    // the test before journal[1] is read.
    for (const auto& c : cases) {
        eng::World w;
        auto* h = w.createObject("H")->addComponent<Host>();
        w.step(c.step);
        h->startRoutine(h->seconds(c.seconds));
        for (int i = 0; i < 500 && h->journal.size() < 2; ++i) w.step(c.step);
        ASSERT_EQ(h->journal.size(), 2u) << c.seconds;
        EXPECT_EQ(h->journal[1], "end@" + std::to_string(c.endFrame)) << c.seconds << " at " << c.step;
    }
}

TEST_F(RoutineTest, ConditionIsTestedFromTheNextFrameOn) {
    host->flag = true;  // already true, but the wait still yields once
    host->startRoutine(host->untilFlag());
    EXPECT_EQ(host->journal, (V{"begin@1"}));
    world.step();
    EXPECT_EQ(host->journal, (V{"begin@1", "end@2"}));

    // In this second half "begin" is written in frame 2, five frames with a false condition bring
    // the world to frame 7, and the flag set after that is seen in frame 8.
    host->journal.clear();
    host->flag = false;
    host->startRoutine(host->untilFlag());
    world.stepFrames(5);
    EXPECT_EQ(host->journal.size(), 1u);
    host->flag = true;
    world.step();
    EXPECT_EQ(host->journal.back(), "end@8");
}

TEST_F(RoutineTest, WaitingForAChildResumesInTheFrameItEnds) {
    eng::RoutineHandle h = host->startRoutine(host->parent());
    EXPECT_TRUE(h.isRunning());
    world.stepFrames(2);
    EXPECT_EQ(host->journal, (V{"parent@1", "begin@1", "end@3", "parent-after@3", "immediate@3", "parent-done@3"}));
    EXPECT_TRUE(h.hasEnded());
    EXPECT_FALSE(h.wasStopped());
}

TEST_F(RoutineTest, WaitingForANamedRoutineOnAnotherObject) {
    auto* other = world.createObject("Other")->addComponent<Host>();
    struct Waiter : eng::BehaviourOf<Waiter> {
        eng::Ref<Host> target;
        std::vector<std::string> seen;
        eng::Routine run() {
            co_await target->startRoutine("Frames2");
            seen.push_back("resumed@" + std::to_string(world()->time().frameCount));
        }
    };
    auto* waiter = world.createObject("W")->addComponent<Waiter>();
    waiter->target = other;
    waiter->startRoutine(waiter->run());
    world.stepFrames(2);
    EXPECT_EQ(waiter->seen, (V{"resumed@3"}));
    EXPECT_EQ(other->journal, (V{"begin@1", "end@3"}));
}

TEST_F(RoutineTest, NamedRoutinesTakeArgumentsAndUnknownNamesAreLogged) {
    eng::LogCapture log;
    host->startRoutine("Named", {true, 42});
    EXPECT_EQ(host->journal, (V{"named:1:42@1"}));
    eng::RoutineHandle missing = host->startRoutine("NoSuchRoutine");
    EXPECT_FALSE(missing);
    EXPECT_TRUE(log.contains("NoSuchRoutine"));
    world.step();
    EXPECT_EQ(host->journal.back(), "named-end@2");
}

TEST_F(RoutineTest, StopEndsARoutineAndReleasesItsWaiters) {
    eng::RoutineHandle endless = host->startRoutine(host->endless());
    struct Waiter : eng::BehaviourOf<Waiter> {
        eng::RoutineHandle target;
        bool resumed = false;
        eng::Routine run() {
            co_await target;
            resumed = true;
        }
    };
    auto* waiter = world.createObject("W")->addComponent<Waiter>();
    waiter->target = endless;
    waiter->startRoutine(waiter->run());
    world.stepFrames(2);
    // Called between steps, after the tick of frame 3: the handle reports the end at once, while
    // the waiter is looked at after one more step.
    host->stopRoutine(endless);
    EXPECT_TRUE(endless.hasEnded());
    EXPECT_TRUE(endless.wasStopped());
    world.step();
    EXPECT_TRUE(waiter->resumed);
    EXPECT_EQ(host->journal, (V{"tick@1", "tick@2", "tick@3"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
    host->startRoutine(host->endless());
    host->setEnabled(false);
    world.step();
    EXPECT_EQ(host->journal.size(), 2u);  // still ticking while disabled
    host->setEnabled(true);
    // Stops the routine for good: activating the object again does not bring it back, so frames 3
    // to 6 add no ticks.
    host->object().setActive(false);
    world.stepFrames(2);
    host->object().setActive(true);
    world.stepFrames(2);
    EXPECT_EQ(host->journal, (V{"tick@1", "tick@2"}));
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingItselfEndsTheRoutineAtItsNextWait) {
    host->startRoutine(host->deactivateSelf());
    world.stepFrames(2);
    EXPECT_EQ(host->journal, (V{"before@1", "after@1"}));
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, RoutinesDieWithTheirBehaviour) {
    eng::RoutineHandle h = host->startRoutine(host->endless());
    world.destroy(&host->object());
    // The host is gone after this step, so the handle and the scheduler are asked instead of its
    // journal.
    world.step();  // queued for destruction: no more ticks, then gone
    EXPECT_TRUE(h.hasEnded());
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, InactiveBehaviourCannotStartRoutines) {
    eng::LogCapture log;
    host->object().setActive(false);
    // endless() is called to make the routine, but the empty journal shows that its body did not
    // begin.
    EXPECT_FALSE(host->startRoutine(host->endless()));
    EXPECT_TRUE(host->journal.empty());
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
    eng::LogCapture log;
    eng::RoutineHandle bad = host->startRoutine(host->throwing());
    host->startRoutine(host->endless());
    world.stepFrames(2);
    EXPECT_TRUE(bad.hasEnded());
    EXPECT_TRUE(log.contains("boom"));
    // The other routine ticked in frames 1, 2 and 3, although the failing one threw in frame 2.
    EXPECT_EQ(host->journal.size(), 3u);
}

TEST_F(RoutineTest, LongChainsOfChildrenThatNeverWaitDoNotOverflowTheStack) {
    eng::RoutineHandle h = host->startRoutine(host->deep(20000));
    EXPECT_TRUE(h.hasEnded());
}

}  // namespace
