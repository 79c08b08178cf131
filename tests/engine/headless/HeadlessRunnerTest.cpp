/*
 * Drives a world frame by frame with scripted touches, keys and mouse buttons, and checks what a
 * component in that world reads from its input. The fixture's probe stores the input of each frame
 * under its number; the tests queue scripts on the runner, step it and then look the frames up. A
 * script has to be queued before the frames it addresses are stepped. Other tests cover the events
 * a script refuses, the stopping rule of runUntil and a runner on a borrowed world.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/scene/Behaviour.h"

namespace {

using eng::TouchPhase;
using eng::Vec2;

// What the game saw of finger 0 in each frame (frames counted from 0, as the runner does).
struct Seen {
    // Empty when finger 0 is not among the touches; position then keeps its default and means
    // nothing. touches counts all fingers.
    std::optional<TouchPhase> phase;
    Vec2 position{0, 0};
    int touches = 0;
    bool spaceDown = false, spaceUp = false, rightDown = false, rightHeld = false;
};

struct InputProbe : eng::BehaviourOf<InputProbe> {
    // Read with at(), which throws for a frame that was not stepped, so a test fails instead of
    // comparing defaults.
    std::map<int, Seen> frames;
    void onUpdate() override {
        const eng::Input& in = world()->input();
        Seen s;
        s.touches = in.touchCount();
        for (const auto& t : in.touches())
            if (t.fingerId == 0) {
                s.phase = t.phase;
                s.position = t.position;
            }
        s.spaceDown = in.keyDown(eng::Key::Space);
        s.spaceUp = in.keyUp(eng::Key::Space);
        s.rightDown = in.mouseDown(eng::MouseButton::Right);
        s.rightHeld = in.mouseHeld(eng::MouseButton::Right);
        // frameCount already includes the running frame and is 1 in the first update, so one comes
        // off to match the runner's count.
        frames[int(world()->time().frameCount) - 1] = s;
    }
};

class HeadlessRunnerTest : public ::testing::Test {
protected:
    eng::HeadlessRunner runner;
    // Its initialiser uses runner, so it must stay declared after it.
    InputProbe* probe = runner.world().createObject("Probe")->addComponent<InputProbe>();
};

TEST_F(HeadlessRunnerTest, ScriptedFingerGoesThroughItsPhasesInTheRightFrames) {
    // The move covers 60 units in 3 frames starting with frame 4, so x goes 120, 140, 160. The
    // touch is still there in frame 9, as Ended, and gone in frame 10, which is why 11 frames are
    // stepped.
    runner.play(eng::TouchScript().press(2, 0, {100, 100}).moveTo(4, 0, {160, 100}, 3).release(9, 0));
    runner.step(11);

    struct Expect {
        int frame;
        std::optional<TouchPhase> phase;
        float x;
    };
    const Expect table[] = {
        {0, std::nullopt, 0},           {1, std::nullopt, 0},
        {2, TouchPhase::Began, 100},    {3, TouchPhase::Stationary, 100},
        {4, TouchPhase::Moved, 120},    {5, TouchPhase::Moved, 140},
        {6, TouchPhase::Moved, 160},    {7, TouchPhase::Stationary, 160},
        {8, TouchPhase::Stationary, 160}, {9, TouchPhase::Ended, 160},
        {10, std::nullopt, 0},
    };
    for (const Expect& e : table) {
        const Seen& s = probe->frames.at(e.frame);
        EXPECT_EQ(s.phase, e.phase) << "frame " << e.frame;
        // Without a touch the x in the table is only a filler.
        if (e.phase) {
            EXPECT_FLOAT_EQ(s.position.x, e.x) << "frame " << e.frame;
        }
    }
}

TEST_F(HeadlessRunnerTest, ScriptFramesCountFromWhenTheScriptStarts) {
    runner.step(5);
    // Five frames have passed, so frame 0 of the script is frame 5 and the tap at 1 lands in frame
    // 6. runScripts() does the stepping itself, here frames 5 to 8.
    runner.play(eng::TouchScript().tap(1, 0, {10, 20}));
    int frames = runner.runScripts();
    EXPECT_EQ(probe->frames.at(5).phase, std::nullopt);
    EXPECT_EQ(probe->frames.at(6).phase, TouchPhase::Began);
    EXPECT_EQ(probe->frames.at(6).position, Vec2(10, 20));
    EXPECT_EQ(probe->frames.at(7).phase, TouchPhase::Ended);
    EXPECT_EQ(frames, 4) << "up to the release, and one frame to settle";
    EXPECT_EQ(probe->frames.at(8).touches, 0);
}

TEST_F(HeadlessRunnerTest, TwoFingersAndScriptsSideBySide) {
    // Finger 0 goes down in frame 0, moves 30 units in each of frames 1 to 3 and lifts in frame 4.
    // Both scripts are queued before the first step, so their frame numbers agree. A touch still
    // counts in the frame it ends in.
    runner.play(eng::TouchScript().drag(0, 0, {0, 0}, {90, 0}, 3));
    runner.play(eng::TouchScript().press(1, 1, {500, 500}).release(2, 1));
    runner.step(6);
    EXPECT_EQ(probe->frames.at(1).touches, 2);
    EXPECT_EQ(probe->frames.at(1).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(probe->frames.at(1).position.x, 30);
    EXPECT_EQ(probe->frames.at(2).touches, 2) << "finger 1 ends in frame 2";
    EXPECT_EQ(probe->frames.at(3).touches, 1);
    EXPECT_FLOAT_EQ(probe->frames.at(3).position.x, 90);
    EXPECT_EQ(probe->frames.at(4).phase, TouchPhase::Ended);
}

TEST_F(HeadlessRunnerTest, KeysAndMouseButtons) {
    // The calls need not come in frame order: the key at 3 is added ahead of the button at 1.
    // keyTap releases one frame after its press, hence keyUp in frame 4. The button is held from
    // its press up to, but not including, its release: frames 1, 2 and 3.
    runner.play(eng::TouchScript()
                    .keyTap(3, eng::Key::Space)
                    .mousePress(1, eng::MouseButton::Right)
                    .mouseRelease(4, eng::MouseButton::Right));
    runner.step(6);
    for (int f = 0; f < 6; ++f) {
        const Seen& s = probe->frames.at(f);
        EXPECT_EQ(s.spaceDown, f == 3) << f;
        EXPECT_EQ(s.spaceUp, f == 4) << f;
        EXPECT_EQ(s.rightDown, f == 1) << f;
        EXPECT_EQ(s.rightHeld, f >= 1 && f < 4) << f;
    }
}

TEST_F(HeadlessRunnerTest, ImpossibleEventsAreDroppedWithAWarning) {
    // Has to exist before the script is built, or the warnings given meanwhile would not be
    // counted.
    eng::LogCapture log;
    auto events = eng::TouchScript()
                      .release(0, 0)                 // never pressed
                      .press(1, 0, {1, 1})
                      .press(2, 0, {2, 2})           // already down
                      .moveTo(3, 1, {5, 5}, 2)       // finger 1 is not down
                      .release(4, 0)
                      .events();
    // Only the press in frame 1 and the release in frame 4 remain, and each of the three dropped
    // calls warns once. The release takes its position from the accepted press, (1, 1), not from
    // the dropped one at (2, 2).
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, eng::TouchScript::Event::Kind::FingerDown);
    EXPECT_EQ(events[1].kind, eng::TouchScript::Event::Kind::FingerUp);
    EXPECT_EQ(events[1].position, Vec2(1, 1));
    EXPECT_EQ(log.texts(eng::LogLevel::Warning).size(), 3u);
}

TEST_F(HeadlessRunnerTest, RunUntilStopsAtTheConditionOrTheCap) {
    auto& time = runner.world().time();
    eng::RunResult r = runner.runUntil([&] { return time.frameCount >= 10; }, 100);
    EXPECT_TRUE(r.reached);
    EXPECT_EQ(r.frames, 10);

    // The condition is tested before the first step, so one that already holds costs no frames.
    r = runner.runUntil([] { return true; }, 100);
    EXPECT_TRUE(r.reached);
    EXPECT_EQ(r.frames, 0);

    eng::LogCapture log;
    r = runner.runUntil([] { return false; }, 25);
    EXPECT_FALSE(r.reached);
    EXPECT_EQ(r.frames, 25);
    EXPECT_TRUE(log.contains("not met after 25 frames"));
    // 10 + 0 + 25: the runner's count goes on over all the calls.
    EXPECT_EQ(runner.frame(), 35);
}

TEST(HeadlessRunnerWorldTest, StepsAWorldItDoesNotOwnAtItsOwnStep) {
    eng::World world;
    {
        // The inner scope ends the runner first, so the checks below show that the world keeps its
        // frames and time without it. Three steps of 0.02 s make 0.06 s.
        eng::HeadlessRunner runner(world);
        runner.setStep(0.02f);
        std::vector<int> hooked;
        runner.setBeforeFrame([&](eng::World& w, int frame) {
            EXPECT_EQ(&w, &world);
            hooked.push_back(frame);
        });
        runner.step(3);
        EXPECT_EQ(hooked, (std::vector<int>{0, 1, 2}));
    }
    EXPECT_EQ(world.time().frameCount, 3);
    EXPECT_NEAR(world.time().time, 0.06, 1e-6);
}

}  // namespace
