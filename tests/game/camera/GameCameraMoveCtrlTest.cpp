/*
 * Checks the follow behaviour on the camera's target node. The node takes the runner's coordinates
 * only when ProcCameraTargetUpdate is called while m_IsUpdate is on, whereas glides and shakes
 * advance with the world's steps. A glide switches following off, and only the pop-out's
 * completion switches it on again. The fixture puts the node at (5, 6, 7) and the runner at (1, 2,
 * 3), so an expected coordinate shows which of the two it came from.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/tween/Tweens.h"
#include "tests/engine/support/VecExpect.h"
#include "tests/game/camera/CameraRig.h"

using namespace cameratest;
using eng::Easing;
using eng::Vec3;

namespace {

// A target node with its follow behaviour started, the runner somewhere else.
struct Follow {
    CameraRig rig;
    GameCameraMoveCtrl* ctrl = nullptr;
    eng::SceneObject& node() { return *rig.target; }
    eng::SceneObject& player() { return *rig.player; }
    // The order matters. The node is moved before the behaviour's first frame, which records (5,
    // 6, 7) as its start position, and the runner is moved afterwards, so nothing has been
    // followed yet when a test begins.
    Follow() {
        rig.start();
        rig.target->setPosition({5, 6, 7});
        ctrl = rig.follow();
        rig.steps(1);
        rig.player->setPosition({1, 2, 3});
    }
};

}  // namespace

TEST(GameCameraMoveCtrlTest, AFollowingStepTakesThePlayersCoordinatesPerAxisLock) {
    struct Row {
        bool lockX, lockY;
        Vec3 node;
        float shareX = 1;
    };
    // A locked axis keeps the node's own value, and z has no lock. The share scales only x: 0.55 *
    // 1 = 0.55, while y and z are taken whole.
    const Row rows[] = {
        {true, true, {5, 6, 3}},    // both locks: only z follows
        {false, true, {1, 6, 3}},   // the set-up: steering and run, constant height
        {true, false, {5, 2, 3}},
        {false, false, {1, 2, 3}},
        {false, true, {0.55f, 6, 3}, 0.55f},  // the game's camera: part of the steering
        {true, true, {5, 6, 3}, 0.55f},       // a locked x stays whatever the share
    };
    for (const Row& r : rows) {
        Follow f;
        EXPECT_EQ(f.ctrl->m_StPos, Vec3(5, 6, 7)) << "start position from its first frame";
        f.ctrl->m_FollowShareX = r.shareX;
        f.ctrl->SetIsLockMoveX(r.lockX);
        f.ctrl->SetIsLockMoveY(r.lockY);
        f.ctrl->ProcCameraTargetUpdate();
        test::expectNear(f.node().position(), r.node, 1e-6f, "lockX " + std::to_string(r.lockX) + " lockY " +
                                                                std::to_string(r.lockY));
        // Steps alone must not change the node. Following is driven by the explicit call above.
        f.rig.steps(3);
        test::expectNear(f.node().position(), r.node, 1e-6f, "no movement of its own per frame");
    }
}

TEST(GameCameraMoveCtrlTest, NothingFollowsWhileOffAndSetInfoResetsOnlyWhenAsked) {
    Follow f;
    f.ctrl->SetUpdate(false);
    f.ctrl->ProcCameraTargetUpdate();
    test::expectNear(f.node().position(), Vec3(5, 6, 7));
    for (auto off : {&GameCameraMoveCtrl::SetGoalEnd, &GameCameraMoveCtrl::SetProcEnd}) {
        // Following is switched on before each of the two calls, so the check cannot pass on the
        // state left by the one before.
        f.ctrl->SetUpdate(true);
        (f.ctrl->*off)();
        EXPECT_FALSE(f.ctrl->m_IsUpdate);
    }

    f.ctrl->SetInfo(&f.player(), false);
    EXPECT_TRUE(f.ctrl->m_IsUpdate);
    test::expectNear(f.node().position(), Vec3(5, 6, 7), 1e-6f, "SetInfo without reset leaves the node");
    // The two resets differ: SetInfo with true goes to the origin, while SetReset goes back to the
    // recorded (5, 6, 7).
    f.ctrl->SetInfo(&f.player(), true);
    test::expectNear(f.node().position(), Vec3(0, 0, 0), 1e-6f, "with reset: origin");
    f.ctrl->SetReset();
    test::expectNear(f.node().position(), Vec3(5, 6, 7), 1e-6f, "SetReset: its start position");

    // A runner that is gone is not followed.
    f.rig.world.destroy(&f.player());
    f.rig.steps(1);
    // Following was switched on by SetInfo above, so it is the missing runner that keeps the node
    // in place here.
    f.ctrl->ProcCameraTargetUpdate();
    test::expectNear(f.node().position(), Vec3(5, 6, 7));
}

TEST(GameCameraMoveCtrlTest, PopOutGlidesOntoThePointThenFollowsAgain) {
    Follow f;
    const Vec3 from(5, 6, 7), to(1, 0, -7.5f);
    f.ctrl->SetPopOutMove(to, 0.4f);
    EXPECT_FALSE(f.ctrl->m_IsUpdate) << "following is off during the glide";
    EXPECT_EQ(f.ctrl->m_MoveHash.easing, Easing::EaseOutCirc);
    f.rig.steps(1);
    // One frame of 24 gives an eased share of about 0.286, so x is 5 - 4 * 0.286 = 3.86.
    test::expectNear(f.node().position(), from + (to - from) * easedAfter(Easing::EaseOutCirc, 1, 0.4f), 1e-4f);
    f.ctrl->ProcCameraTargetUpdate();
    test::expectNear(f.node().position(), from + (to - from) * easedAfter(Easing::EaseOutCirc, 1, 0.4f), 1e-4f,
                     "the runner's moves do not pull the node meanwhile");
    // This stops one frame short of the end, at 1 + 22 = 23, to show that following does not come
    // back early.
    f.rig.steps(22);
    EXPECT_FALSE(f.ctrl->m_IsUpdate) << "frame 23 of 24";
    f.rig.steps(1);
    test::expectNear(f.node().position(), to, 1e-6f);
    EXPECT_TRUE(f.ctrl->m_IsUpdate) << "following again from the glide's last frame";
}

TEST(GameCameraMoveCtrlTest, APopUpDuringAPopOutRemovesItSoFollowingStaysOff) {
    Follow f;
    f.ctrl->SetPopOutMove({0, 0, 0}, 0.4f);
    f.rig.steps(5);
    // The new glide has to start from this point, partway along the old one, or the view would
    // jump.
    const Vec3 mid = f.node().position();
    f.ctrl->SetCameraMove({0, 3, 10}, 0.5f);  // the goal's pop-up
    // The flag is down although the new glide is running, as the tween count of 1 shows. It
    // therefore cannot be read as a sign that nothing is moving the node.
    EXPECT_FALSE(f.ctrl->m_IsGlideMove) << "the running glide was removed";
    EXPECT_EQ(f.rig.world.tweens().count(), 1u);
    EXPECT_EQ(f.ctrl->m_MoveHash.from, mid);
    EXPECT_EQ(f.ctrl->m_MoveHash.easing, Easing::EaseOutQuad);
    f.rig.steps(1);
    test::expectNear(f.node().position(), mid + (Vec3(0, 3, 10) - mid) * easedAfter(Easing::EaseOutQuad, 1, 0.5f),
                     1e-4f);
    // 41 steps in all go past both the pop-up's 30 frames and the time at which the removed
    // pop-out would have ended.
    f.rig.steps(40);
    test::expectNear(f.node().position(), Vec3(0, 3, 10), 1e-6f);
    EXPECT_FALSE(f.ctrl->m_IsUpdate) << "the pop-out's completion never came";
    EXPECT_FALSE(f.ctrl->m_IsGlideMove) << "the pop-up's completion";
}

TEST(GameCameraMoveCtrlTest, PopUpHintAndPopOutMemory) {
    Follow f;
    // Only x is compared with the node's 5. The different y and z do not count.
    f.ctrl->SetCameraPopUp({5, 0, 0});
    EXPECT_FALSE(f.ctrl->m_IsGlideMove) << "same x: nothing";
    EXPECT_TRUE(f.ctrl->m_IsUpdate);
    // A different x raises the flag and stops following but moves nothing, so the node stays until
    // something else moves it.
    f.ctrl->SetCameraPopUp({4, 0, 0});
    EXPECT_TRUE(f.ctrl->m_IsGlideMove);
    EXPECT_FALSE(f.ctrl->m_IsUpdate);
    EXPECT_EQ(f.rig.world.tweens().count(), 0u) << "no glide is started";

    f.ctrl->SetCameraPopout();
    EXPECT_EQ(f.ctrl->m_MoveBeforePos, Vec3(1, 2, 3));
    f.player().setPosition({1.5f, 2, 3});
    // The node's x is the runner's movement since the remembered point plus the argument: 1.5 - 1
    // + 0.25 = 0.75. Its y and z come straight from the argument.
    f.ctrl->OnUpdateDist2({0.25f, 1, 9});
    test::expectNear(f.node().position(), Vec3(1.5f - 1 + 0.25f, 1, 9));
}

TEST(GameCameraMoveCtrlTest, AShakeOfZeroTimeShowsNoOffsetAndSnapsToTheRunnersHeightAFrameLater) {
    Follow f;
    f.ctrl->SetIsLockMoveX(false);
    // The first step runs inside the call and its time is already past 0, so the offset is cleared
    // before anything can read it.
    f.ctrl->SetEffectMove(0, true);
    EXPECT_EQ(f.ctrl->m_AddEffPos, Vec3(0, 0, 0)) << "cleared in its first step";
    f.ctrl->ProcCameraTargetUpdate();
    test::expectNear(f.node().position(), Vec3(1, 6, 3), 1e-6f, "no offset shows");
    // The runner's height changes after the call, so 2.5 in the result shows that the snap reads
    // it when it happens. The y lock does not hold the snap back.
    f.player().setPosition({1, 2.5f, 3});
    f.rig.steps(1);
    test::expectNear(f.node().position(), Vec3(1, 2.5f, 3), 1e-6f, "y snapped to the runner a frame later");

    Follow keep;
    keep.ctrl->SetEffectMove(0, false);
    keep.rig.steps(3);
    test::expectNear(keep.node().position(), Vec3(5, 6, 7), 1e-6f, "without isPlayer: no snap");
}

TEST(GameCameraMoveCtrlTest, AShakeAddsSeededHundredthsForItsTimeThenStops) {
    auto run = [] {
        // A new world per run starts the random source afresh, which the comparison of two runs
        // below relies on.
        Follow f;
        f.ctrl->SetEffectMove(0.1f, false);
        // The first entry comes from the step made by the call, so index i holds step i + 1.
        std::vector<Vec3> offsets{f.ctrl->m_AddEffPos};
        for (int i = 0; i < 8; ++i) {
            f.rig.steps(1);
            offsets.push_back(f.ctrl->m_AddEffPos);
        }
        return offsets;
    };
    const std::vector<Vec3> a = run();
    std::set<float> seen;
    // Steps at 1/60 s: t exceeds 0.1 in the seventh step (the first runs at the call).
    for (std::size_t i = 0; i < 6; ++i) {
        for (float v : {a[i].x, a[i].y}) {
            // The limits fit whole numbers from -20 to 19 divided by 100, so 0.2 itself is not
            // reached.
            EXPECT_GE(v, -0.2f - 1e-6f);
            EXPECT_LE(v, 0.19f + 1e-6f);
            EXPECT_NEAR(v * 100, std::round(v * 100), 1e-3f) << "whole hundredths";
            seen.insert(v);
        }
        EXPECT_EQ(a[i].z, 0);
    }
    EXPECT_GT(seen.size(), 3u) << "random, not constant";
    for (std::size_t i = 6; i < a.size(); ++i) EXPECT_EQ(a[i], Vec3(0, 0, 0)) << "step " << i + 1;
    EXPECT_EQ(run(), a) << "the seeded source repeats";

    // While following, the offset lands on the node.
    Follow f;
    f.ctrl->SetIsLockMoveX(false);
    f.ctrl->SetIsLockMoveY(false);
    f.ctrl->SetEffectMove(1, false);
    // The 1 s shake is still running and has its first offset from the call, so no world step is
    // needed before following adds it to the runner's position.
    f.ctrl->ProcCameraTargetUpdate();
    test::expectNear(f.node().position(), Vec3(1, 2, 3) + f.ctrl->m_AddEffPos, 1e-6f);
}
