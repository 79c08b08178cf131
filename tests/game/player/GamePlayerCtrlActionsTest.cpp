// The runner's timed actions, frame by frame at 1/60 s: the slow-down after a hit, the jump
// arc and its landing, and the fall that ends the attempt.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/stage/GmJumpSetCtrl.h"
#include "tests/game/player/PlayerTestWorld.h"

namespace {

using namespace playertest;

constexpr float Dt = 1.f / 60.f;

TEST(GimmickHitTest, SpeedFallsPausesAndRecovers) {
    PlayerWorld w;
    GamePlayerCtrl* r = w.RunningRunner();
    EXPECT_FLOAT_EQ(r->GetNowMaxSpeed(), 7.5f);
    r->SetProcGimmick(w.Tagged("Gimmick", eng::Vec3(3, 0, 0)));
    EXPECT_EQ(r->GetActionProc(), Action::Damage);
    EXPECT_EQ(r->GetAnimId(), Anim::isDamage);
    EXPECT_TRUE(r->GetAnimator()->getBool("isDamage"));
    // The first step of the 0.3 s ramp falls in the frame of the hit.
    EXPECT_NEAR(r->GetNowMaxSpeed(), 7.5f * (1 - 0.75f * Dt / 0.3f), 1e-4);
    w.world.stepFrames(8);
    EXPECT_NEAR(r->GetNowMaxSpeed(), 7.5f * (1 - 0.75f * 9 * Dt / 0.3f), 1e-4);
    w.world.stepFrames(9);  // 0.3 s
    EXPECT_NEAR(r->GetNowMaxSpeed(), 1.875f, 1e-4);

    // Held through the 0.55 s pause, still in Damage (and still running forward, slowly).
    const float z = r->object().position().z;
    w.world.stepFrames(32);
    EXPECT_NEAR(r->GetNowMaxSpeed(), 1.875f, 1e-4);
    EXPECT_EQ(r->GetActionProc(), Action::Damage);
    EXPECT_NEAR(r->object().position().z - z, 32 * 1.875f * Dt, 1e-4);
    w.world.step();  // 0.85 s: back to Run, the recovery ramp begins
    EXPECT_EQ(r->GetActionProc(), Action::Run);
    EXPECT_EQ(r->GetAnimId(), Anim::isRun);
    EXPECT_FALSE(r->GetAnimator()->getBool("isDamage"));
    EXPECT_NEAR(r->GetNowMaxSpeed(), 7.5f * (0.25f + 0.75f * Dt / 0.3f), 1e-4);
    w.world.stepFrames(16);
    EXPECT_LT(r->GetNowMaxSpeed(), 7.5f);
    w.world.step();  // 1.15 s
    EXPECT_FLOAT_EQ(r->GetNowMaxSpeed(), 7.5f);
}

TEST(GimmickHitTest, SecondHitDuringTheSlowDownEndsAtFullSpeedLater) {
    PlayerWorld w;
    GamePlayerCtrl* r = w.RunningRunner();
    r->SetProcGimmick(w.Tagged("Gimmick", eng::Vec3(3, 0, 0)));  // frame 0: over in frame 67
    w.world.stepFrames(30);
    r->SetProcGimmick(w.Tagged("Gimmick", eng::Vec3(3, 0, 0)));  // frame 30: over in frame 97
    // The first one's end sets full speed while the second one pauses; the second one's
    // recovery ramp then starts from a quarter again.
    w.world.stepFrames(40);
    EXPECT_FLOAT_EQ(r->GetNowMaxSpeed(), 7.5f);
    w.world.stepFrames(10);
    EXPECT_NEAR(r->GetNowMaxSpeed(), 7.5f * (0.25f + 0.75f * Dt / 0.3f), 1e-4);
    w.world.stepFrames(16);
    EXPECT_LT(r->GetNowMaxSpeed(), 7.5f);
    w.world.step();
    EXPECT_FLOAT_EQ(r->GetNowMaxSpeed(), 7.5f);
}

struct JumpStand {
    eng::SceneObject* stand;
    eng::SceneObject* trigger;
};

JumpStand MakeJumpStand(PlayerWorld& w, float dist, const eng::Vec3& at) {
    eng::SceneObject* stand = w.world.createObject("JumpSet", w.setRoot);
    stand->setPosition(at);
    stand->addComponent<Game::GmJumpSetCtrl>()->SetJumpDist(dist);
    return {stand, w.Tagged("Jump", at, stand)};
}

TEST(JumpTest, ArcOverTheGapAndLanding) {
    PlayerWorld w;
    GamePlayerCtrl* r = w.RunningRunner(eng::Vec3(0.4f, 0, 10));
    JumpStand j = MakeJumpStand(w, 3, eng::Vec3(0, 0, 10));
    r->GetHitCtrl()->Enter(*j.trigger);
    EXPECT_FALSE(j.trigger->getComponent<eng::Collider>()->enabled());
    EXPECT_EQ(r->GetActionProc(), Action::Jump);
    EXPECT_EQ(r->GetAnimId(), Anim::isJump);
    auto* body = r->object().getComponent<eng::Rigidbody>();
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(body->collisionDetection(), eng::CollisionDetection::Discrete);
    EXPECT_EQ(r->object().position(), eng::Vec3(0.4f, 0.05f, 10));

    // Step k places him at t = k/60 of the 0.75 s flight from z 10 to 15.5, the arc of
    // height 2 beginning after a tenth of it. The top, at t = 0.4125 s, lies between steps
    // 24 and 25.
    auto heightAt = [](float t) {
        const float base = 0.05f * (1 - t / 0.75f);
        return t > 0.075f ? base + 2 * std::sin(3.14159265f * (t - 0.075f) / 0.675f) : base;
    };
    w.world.stepFrames(4);
    EXPECT_NEAR(r->object().position().y, heightAt(4 * Dt), 1e-4);
    EXPECT_NEAR(r->object().position().z, 10 + 5.5f * 4 * Dt / 0.75f, 1e-4);
    EXPECT_NEAR(r->object().position().x, 0.4f, 1e-6);
    w.world.stepFrames(20);
    const float y24 = r->object().position().y;
    w.world.step();
    const float y25 = r->object().position().y;
    EXPECT_NEAR(y24, heightAt(24 * Dt), 1e-4);
    EXPECT_NEAR(y25, heightAt(25 * Dt), 1e-4);
    EXPECT_GT(y24, 1.99f);
    EXPECT_GT(y25, 1.99f);

    // isLand comes with the first step after t passes 0.45 s: step 27 ends at t = 28/60.
    w.world.stepFrames(1);  // step 26 -> t = 27/60 = 0.45
    EXPECT_EQ(r->GetAnimId(), Anim::isJump);
    w.world.step();
    EXPECT_EQ(r->GetAnimId(), Anim::isLand);
    EXPECT_TRUE(r->GetAnimator()->getBool("isLand"));
    EXPECT_FALSE(r->GetAnimator()->getBool("isJump"));

    // Step 44 is the last of the flight: one frame short of 15.5, then set down.
    w.world.stepFrames(17);
    EXPECT_NEAR(r->object().position().z, 10 + 5.5f * 44 * Dt / 0.75f, 1e-4);
    EXPECT_EQ(r->object().position().y, 0);
    EXPECT_EQ(r->GetActionProc(), Action::Jump);
    w.world.step();  // 0.75 s plus one frame: running again
    EXPECT_EQ(r->GetActionProc(), Action::Run);
    EXPECT_EQ(r->GetAnimId(), Anim::isRun);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(body->collisionDetection(), eng::CollisionDetection::Continuous);
    EXPECT_EQ(r->GetMokuTekiPos(), r->object().position());  // no steering jump on landing
}

TEST(JumpTest, SecondJumpTriggerDuringTheFlightIsOnlyDisabled) {
    PlayerWorld w;
    GamePlayerCtrl* r = w.RunningRunner(eng::Vec3(0, 0, 10));
    r->GetHitCtrl()->Enter(*MakeJumpStand(w, 3, eng::Vec3(0, 0, 10)).trigger);
    w.world.stepFrames(10);
    const eng::Vec3 at = r->object().position();
    JumpStand second = MakeJumpStand(w, 8, eng::Vec3(0, 0, 12));
    r->GetHitCtrl()->Enter(*second.trigger);
    EXPECT_FALSE(second.trigger->getComponent<eng::Collider>()->enabled());
    EXPECT_EQ(r->object().position(), at);
    w.world.stepFrames(35);
    EXPECT_NEAR(r->object().position().z, 10 + 5.5f * 44 * Dt / 0.75f, 1e-4);  // the first flight's end
}

TEST(JumpTest, TriggerWithoutAJumpSetIsLoggedAndNotJumped) {
    PlayerWorld w;
    GamePlayerCtrl* r = w.RunningRunner();
    r->GetHitCtrl()->Enter(*w.Tagged("Jump", eng::Vec3(0, 0, 1)));
    EXPECT_EQ(r->GetActionProc(), Action::Run);
    EXPECT_TRUE(w.log.contains("has no GmJumpSetCtrl on its parent"));
}

TEST(FallTest, NoticeDropAndGameOverInTheFrameThatPasses2625Seconds) {
    PlayerWorld w;
    GamePlayerCtrl* r = w.RunningRunner(eng::Vec3(0, 0, 20));
    eng::SceneObject* hole = w.Tagged("FallCheck", eng::Vec3(0, 0, 20));
    r->GetHitCtrl()->Enter(*hole);  // the contact, in frame 0
    EXPECT_FALSE(hole->getComponent<eng::Collider>()->enabled());

    // 0.125 s: frames 1..7 still run on; frame 8 is the first whose steps reach it.
    w.world.stepFrames(7);
    EXPECT_EQ(r->GetActionProc(), Action::Run);
    EXPECT_FLOAT_EQ(r->GetAnimator()->getFloat("runSpeed"), 1);
    w.world.step();
    EXPECT_EQ(r->GetActionProc(), Action::Fall);
    EXPECT_FLOAT_EQ(r->GetAnimator()->getFloat("runSpeed"), 2);
    const eng::Vec3 edge = r->object().position();
    w.world.stepFrames(30);  // + 0.5 s
    EXPECT_EQ(r->GetAnimId(), Anim::isNotice);
    EXPECT_EQ(r->object().position(), edge);  // he stands at the edge
    w.world.stepFrames(30);  // + 0.5 s
    EXPECT_EQ(r->GetAnimId(), Anim::None);
    EXPECT_FALSE(r->GetAnimator()->getBool("isNotice"));
    w.world.stepFrames(30);  // + 0.5 s: the drop's first step
    EXPECT_NEAR(r->object().position().y, -9.81f * Dt, 1e-4);

    // The 1 s drop ends with its 60th step, in frame 157 after the contact: the frame that
    // runs from 2.617 s to 2.633 s, in which 0.125 + 0.5 + 0.5 + 0.5 + 1 = 2.625 s pass.
    w.world.stepFrames(58);
    EXPECT_FALSE(w.ope->m_IsGameOver);
    w.world.step();
    EXPECT_TRUE(w.ope->m_IsGameOver);
    EXPECT_NEAR(r->object().position().y, -9.81f, 1e-3);
    EXPECT_NEAR(r->object().position().z, edge.z, 1e-6);
}

}  // namespace
