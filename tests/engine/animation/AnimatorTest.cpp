/*
 * Checks keyframe sampling and the state machine that plays clips on a tree of scene objects. Most
 * tests share a fixture that loads one JSON controller onto a runner with a body and a leg, change
 * a parameter, let time advance and then read the state or the children's transforms. Others call
 * play(), whose effect is read back at once. The fade test builds its own two-state controller and
 * drives it by exact time steps. The last test feeds malformed controllers to the parser and
 * expects an error that names the faulty place.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/resources/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "tests/engine/support/VecExpect.h"

using eng::AnimationClip;
using eng::AnimationTrack;
using eng::Animator;
using eng::Vec3;

namespace {

using test::expectNear;

// A runner built from parts: the animator on "Runner", legs below "Body".
const char* kRunner = R"({
  "parameters": {"isRun": false, "isJump": false, "isDamage": false, "runSpeed": 1.0, "moveSpeed": 1.0},
  "defaultState": "Idle",
  "clips": {
    "Stand": {"tracks": [{"path": "Body/LegL", "property": "euler", "keys": [[0, 0, 0, 0]]}]}
  },
  "states": [
    {"name": "Idle", "clip": "Stand"},
    {"name": "Run", "speedParameter": "runSpeed", "clip": {"length": 1, "loop": true, "tracks": [
        {"path": "Body/LegL", "property": "euler", "keys": [[0, 30, 0, 0], [0.5, -30, 0, 0], [1, 30, 0, 0]]},
        {"path": "Body", "property": "position", "keys": [[0, 0, 1, 0], [0.5, 0, 1.1, 0], [1, 0, 1, 0]]}]}},
    {"name": "Sprint"},
    {"name": "Jump", "clip": {"loop": false, "tracks": [
        {"path": "", "property": "scale", "keys": [[0, 1, 1, 1], [0.5, 1, 1.5, 1]]}]}},
    {"name": "Damage"},
    {"name": "ProposeFail"}
  ],
  "transitions": [
    {"from": "Any", "to": "Damage", "conditions": [{"parameter": "isDamage", "is": true}]},
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "isRun", "is": true}]},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "isRun", "is": false}]},
    {"from": "Run", "to": "Sprint", "conditions": [{"parameter": "moveSpeed", "greater": 1.2}]},
    {"from": "Sprint", "to": "Run", "conditions": [{"parameter": "moveSpeed", "less": 1.1}]},
    {"from": "Run", "to": "Jump", "conditions": [{"parameter": "isJump", "is": true}]},
    {"from": "Jump", "to": "Run", "exitTime": 1},
    {"from": "Damage", "to": "Run", "conditions": [{"parameter": "isDamage", "is": false}]}
  ]})";

}  // namespace

TEST(AnimationClipTest, KeysInterpolateLinearlyAndHoldAtTheEnds) {
    AnimationTrack track;
    // The last segment turns a full 360 in y. Components are blended as plain numbers, so 1.75 s,
    // halfway from 1.5 to 2, gives y 180 and z -1; blending along the shortest angle would show no
    // turn at all.
    track.keys = {{0.5f, {0, 0, 0}}, {1.5f, {10, 0, -2}}, {2, {10, 360, 0}}};
    struct Case {
        float time;
        Vec3 value;
    };
    // At 1 s the sample is halfway between the keys at 0.5 and 1.5, hence (5, 0, -1). Times 0 and
    // 5 lie outside the keys and take the first and last value, without extrapolation.
    const Case cases[] = {{0, {0, 0, 0}},       {0.5f, {0, 0, 0}},       {1, {5, 0, -1}},
                          {1.5f, {10, 0, -2}},  {1.75f, {10, 180, -1}},  {5, {10, 360, 0}}};
    for (const auto& c : cases) expectNear(track.sample(c.time), c.value, 1e-5f, "t=" + std::to_string(c.time));

    AnimationClip clip;
    clip.length = 2;
    clip.loop = true;
    // A looping clip wraps by its length: 2.5 - 2 = 0.5, and the exact multiple 4 gives 0, not 2.
    // Without looping the time stops at the length.
    EXPECT_FLOAT_EQ(clip.clipTime(2.5f), 0.5f);
    EXPECT_FLOAT_EQ(clip.clipTime(4), 0);
    clip.loop = false;
    EXPECT_FLOAT_EQ(clip.clipTime(2.5f), 2);
}

// Builds Runner > Body > LegL to match the controller's track paths, which start below the object
// that holds the animator. Members are initialised before the constructor body runs, so log is
// already capturing while the controller is read, and the counts in the tests cover loading too.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        runner = world.createObject("Runner");
        body = world.createObject("Body", runner);
        leg = world.createObject("LegL", body);
        animator = runner->addComponent<Animator>();
        animator->readJson(nlohmann::json{{"controller", nlohmann::json::parse(kRunner)}});
    }
    void frames(int n) { world.stepFrames(n); }

    eng::World world;
    eng::SceneObject* runner = nullptr;
    eng::SceneObject* body = nullptr;
    eng::SceneObject* leg = nullptr;
    Animator* animator = nullptr;
    eng::LogCapture log;
};

TEST_F(AnimatorTest, BoolParametersDriveTransitions) {
    EXPECT_EQ(animator->currentState(), "Idle");
    frames(1);
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->setBool("isRun", true);
    EXPECT_TRUE(animator->getBool("isRun"));
    // getBool() reads the new value straight away; the state is checked only after a frame has
    // given the animator a chance to take the transition.
    frames(1);
    EXPECT_TRUE(animator->isPlaying("Run"));
    frames(5);
    EXPECT_TRUE(animator->isPlaying("Run"));  // stays while the condition holds
    animator->setBool("isRun", false);
    frames(1);
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, FloatParametersCompareWithTheirThresholds) {
    animator->setBool("isRun", true);
    frames(1);
    struct Step {
        float moveSpeed;
        const char* state;
    };
    // Greater than 1.2 to sprint, less than 1.1 to go back: between them nothing changes.
    const Step steps[] = {{1.2f, "Run"}, {1.3f, "Sprint"}, {1.15f, "Sprint"}, {1.1f, "Sprint"}, {1.0f, "Run"}};
    // isRun stays true throughout, or Run would leave for Idle. The steps build on each other:
    // 1.15 and 1.1 give Sprint only because 1.3 came before them.
    for (const auto& s : steps) {
        // 1.2f is slightly above the double 1.2, so the first step stays in Run only if value and
        // threshold are compared at float precision.
        animator->setFloat("moveSpeed", s.moveSpeed);
        frames(1);
        EXPECT_EQ(animator->currentState(), s.state) << s.moveSpeed;
    }
    EXPECT_FLOAT_EQ(animator->getFloat("moveSpeed"), 1.0f);
}

TEST_F(AnimatorTest, AnyStateTransitionEntersOnceAndLeavesByItsOwnTransition) {
    animator->setBool("isRun", true);
    frames(2);
    animator->setBool("isDamage", true);
    frames(1);
    ASSERT_EQ(animator->currentState(), "Damage");
    float t = animator->stateTime();
    // The transition from "Any" still has its condition met during these frames. Entering Damage
    // again would set its time back, so a growing stateTime() shows that the state is not
    // re-entered.
    frames(3);
    EXPECT_EQ(animator->currentState(), "Damage");
    EXPECT_GT(animator->stateTime(), t);  // not restarted every frame while the bool holds
    // This meets Damage's own condition for Run. isRun is still true, so Run is not left for Idle
    // afterwards.
    animator->setBool("isDamage", false);
    frames(1);
    EXPECT_EQ(animator->currentState(), "Run");
}

TEST_F(AnimatorTest, ExitTimeEndsANonLoopingState) {
    animator->setBool("isRun", true);
    frames(1);
    animator->setBool("isJump", true);
    frames(1);
    ASSERT_EQ(animator->currentState(), "Jump");
    // Cleared before the jump ends, as Run would otherwise lead straight back into Jump.
    animator->setBool("isJump", false);
    // The jump clip lasts 0.5 s: 30 frames at 1/60 s reach normalised time 1.
    int n = world.stepUntil([&] { return animator->currentState() != "Jump"; }, 100);
    EXPECT_EQ(animator->currentState(), "Run");
    // One frame either side of 30 is accepted, because summed steps of 1/60 s can land just short
    // of the end or just past it.
    EXPECT_GE(n, 29);
    EXPECT_LE(n, 31);
    // Run has no track for the runner's own scale, so nothing overwrites the last value that Jump
    // wrote.
    EXPECT_NEAR(runner->localScale().y, 1.5f, 1e-4f);  // held at the clip's end
}

TEST_F(AnimatorTest, KeyframesMoveTheNamedChildren) {
    animator->setBool("isRun", true);
    frames(1);        // enters Run and samples its first 1/60 s
    // Playing Run again sets its time back to 0. Without this the next advance would sample at
    // about 0.267 s instead of 0.25 s, and the leg would be past 0 degrees.
    animator->play("Run");
    animator->advance(0.25f);
    expectNear(leg->localEuler(), {0, 0, 0}, 1e-3f, "halfway from 30 to -30 degrees");
    expectNear(body->localPosition(), {0, 1.05f, 0}, 1e-5f, "body halfway up");
    animator->advance(0.25f);
    // The key holds -30, but localEuler() reports the same angle as 330, hence the different
    // number.
    EXPECT_NEAR(leg->localEuler().x, 330, 1e-2f);  // -30 degrees
    animator->advance(0.75f);  // 1.25 s: the loop wrapped to 0.25 s
    expectNear(body->localPosition(), {0, 1.05f, 0}, 1e-5f, "after wrapping");
    // normalizedTime() goes on counting past the end of a loop, 1.25 here, while the pose is taken
    // at the wrapped 0.25 s.
    EXPECT_NEAR(animator->normalizedTime(), 1.25f, 1e-5f);
}

TEST_F(AnimatorTest, SpeedsMultiply) {
    animator->setBool("isRun", true);  // else Run leaves for Idle at once
    animator->play("Run");
    animator->setSpeed(2);
    animator->setFloat("runSpeed", 1.5f);
    animator->advance(0.1f);
    // 0.1 s x animator speed 2 x Run's speed parameter 1.5 = 0.3 s in the state. Speed 0 then
    // freezes it, so the second advance adds nothing.
    EXPECT_NEAR(animator->stateTime(), 0.3f, 1e-5f);
    animator->setSpeed(0);
    animator->advance(0.1f);
    EXPECT_NEAR(animator->stateTime(), 0.3f, 1e-5f);
}

TEST_F(AnimatorTest, PlayStartsAStateAtOnce) {
    animator->play("Run", 0.5f);
    EXPECT_TRUE(animator->isPlaying("Run"));
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-6f);
    // No transition leads to ProposeFail, so play() is the way in. The one way out is the
    // transition from "Any", which needs isDamage, so the two frames below leave the state alone.
    animator->play("ProposeFail");
    EXPECT_EQ(animator->currentState(), "ProposeFail");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);  // a state without a clip
    frames(2);
    EXPECT_EQ(animator->currentState(), "ProposeFail");
}

TEST_F(AnimatorTest, UnknownNamesWarnOnceAndChangeNothing) {
    // The same mistakes are repeated three times, yet each may be logged once, so that a wrong
    // name used every frame does not flood the log.
    for (int i = 0; i < 3; ++i) {
        animator->setBool("isRunning", true);
        EXPECT_FALSE(animator->getBool("isRunning"));
        animator->play("Dance");
        animator->setBool("runSpeed", true);  // a float, not a bool
    }
    EXPECT_EQ(log.count("isRunning"), 1);
    EXPECT_EQ(log.count("Dance"), 1);
    EXPECT_EQ(log.count("\"runSpeed\" is a float"), 1);
    EXPECT_EQ(animator->currentState(), "Idle");
    // The refused setBool() leaves the 1.0 from the controller in place.
    EXPECT_FLOAT_EQ(animator->getFloat("runSpeed"), 1);
    EXPECT_EQ(log.texts(eng::LogLevel::Error).size(), 0u);
}

TEST_F(AnimatorTest, CopiesKeepTheirOwnParametersAndAnimateTheirOwnChildren) {
    animator->setBool("isRun", true);
    eng::SceneObject* copy = world.instantiate(*runner);
    auto* copied = copy->getComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->getBool("isRun"));  // field values carried over
    EXPECT_EQ(copied->controller(), animator->controller());  // the controller data is shared
    copied->setBool("isRun", false);
    EXPECT_TRUE(animator->getBool("isRun"));

    // No frame is stepped in this test, so the source never samples a Run pose even though its
    // isRun is true, and its Body stays at height 0.
    animator->play("Idle");
    copied->play("Run", 0.25f);
    // sample() writes the pose for the current time without advancing it. At 0.25 of Run the body
    // is halfway from 1 to 1.1, which gives 1.05 on the copy's own Body.
    copied->sample();
    EXPECT_NEAR(copy->find("Body")->localPosition().y, 1.05f, 1e-5f);
    EXPECT_NEAR(body->localPosition().y, 0, 1e-6f);  // the source's child is untouched
}

// Calls advance() directly instead of stepping the world, so that each pose belongs to an exact
// time. The JSON names no default state and the animator starts in A, the first one listed. A to B
// has a duration; B to A has none and so shows the immediate switch.
TEST(AnimatorFadeTest, ATransitionWithADurationCrossFadesFromTheLeftPoseAndPlayCutsAtOnce) {
    eng::World world;
    eng::SceneObject* root = world.createObject("Root");
    eng::SceneObject* leg = world.createObject("Leg", root);
    auto* animator = root->addComponent<Animator>();
    animator->readJson(nlohmann::json{{"controller", nlohmann::json::parse(R"({
      "parameters": {"go": false},
      "states": [
        {"name": "A", "clip": {"tracks": [{"path": "Leg", "property": "position", "keys": [[0, 0, 0, 0]]}]}},
        {"name": "B", "clip": {"tracks": [{"path": "Leg", "property": "position", "keys": [[0, 10, 0, 0], [1, 10, 4, 0]]}]}}],
      "transitions": [
        {"from": "A", "to": "B", "conditions": [{"parameter": "go", "is": true}], "duration": 0.25},
        {"from": "B", "to": "A", "conditions": [{"parameter": "go", "is": false}]}]})")}});
    animator->advance(0.1f);
    expectNear(leg->localPosition(), {0, 0, 0}, 1e-5f, "in A");
    animator->setBool("go", true);
    // The whole step counts as time in B. The weight is 0.125 / 0.25 = 0.5 and B is at y = 4 x
    // 0.125 = 0.5, so blending (0, 0, 0) with (10, 0.5, 0) gives (5, 0.25, 0).
    animator->advance(0.125f);  // half the fade, from A's pose to B's at 0.125 s (10, 0.5)
    EXPECT_EQ(animator->currentState(), "B");
    expectNear(leg->localPosition(), {5, 0.25f, 0}, 1e-4f, "half faded");
    animator->advance(0.125f);
    expectNear(leg->localPosition(), {10, 1, 0}, 1e-4f, "faded in");
    animator->advance(0.25f);
    expectNear(leg->localPosition(), {10, 2, 0}, 1e-4f, "B alone");
    animator->setBool("go", false);
    animator->advance(0.01f);  // without a duration the pose switches at once
    expectNear(leg->localPosition(), {0, 0, 0}, 1e-5f, "back in A");

    // Has to stay true for the rest of the test, otherwise B's transition would lead back to A.
    animator->setBool("go", true);
    animator->advance(0.05f);  // fading into B ...
    animator->play("B", 0.5f);  // ... cut short by a state played by name
    // A zero step applies the pose without moving time: y = 4 x 0.5 = 2. If the fade were still
    // running, x would be below 10.
    animator->advance(0);
    expectNear(leg->localPosition(), {10, 2, 0}, 1e-4f, "played");
}

TEST(AnimatorControllerTest, BadControllersNameTheirPlace) {
    struct Case {
        const char* json;
        const char* place;
    };
    // Positions in the messages count from 0: "state 1" is the second "A", and "key 1" is the key
    // at 0.5 s that wrongly follows the one at 1 s.
    const Case cases[] = {
        {R"({"states": []})", "\"states\""},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "state 1 \"A\""},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "no state \"B\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "B", "exitTime": 1}]})", "transition 0"},
        {R"({"parameters": {"f": 1.0}, "states": [{"name": "A"}],
             "transitions": [{"to": "A", "conditions": [{"parameter": "f", "is": true}]}]})", "condition 0"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A"}]})", "needs \"conditions\""},
        {R"({"states": [{"name": "A", "clip": {"tracks": [{"keys": [[1, 0, 0, 0], [0.5, 0, 0, 0]]}]}}]})", "key 1"},
        {R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "colour", "keys": [[0, 0, 0, 0]]}]}}]})",
         "\"property\""},
        {R"({"states": [{"name": "A", "clip": "Missing"}]})", "no clip \"Missing\""},
        {R"({"parameters": {"b": false}, "states": [{"name": "A", "speedParameter": "b"}]})", "speedParameter"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "exitTime": 1, "duration": -0.1}]})", "\"duration\""},
    };
    for (const auto& c : cases) {
        try {
            eng::AnimatorController::fromJson(nlohmann::json::parse(c.json));
            // Reached when a bad controller is accepted. An exception of another type is not
            // caught below and fails the test as well.
            ADD_FAILURE() << c.json;
        } catch (const eng::FieldError& e) {
            EXPECT_NE(std::string(e.what()).find(c.place), std::string::npos) << e.what();
        }
    }
}
