/*
 * Runs GameCameraController through steps of a small world and compares its fields, its stored
 * target point and the camera object's transform with values worked out by hand. Start values, the
 * screen fit and the target lookup belong to the controller's first step, so what a test wants
 * treated as scene data is written before that step. Shots then either cut the orbit fields at
 * once or tween them, and a Chase or Free step turns the fields into a camera position. Tween
 * results are predicted by counting 1/60 s frames, so 0.4 s ends on the 24th step. Calls about
 * following are checked on the behaviour that sits on the shared target node.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/support/VecExpect.h"
#include "tests/game/camera/CameraRig.h"

using namespace cameratest;
using eng::Easing;
using eng::Vec3;

namespace {

// The camera's world forward, to check where it looks.
Vec3 forwardOf(const eng::SceneObject& o) { return o.forward(); }

}  // namespace

TEST(GameCameraControllerTest, EyeLiesOnTheOrbitAndTheCameraLooksAtTheTarget) {
    struct Row {
        float dist, rotX, rotY;
        Vec3 eye;
        const char* what;
    };
    const float s45 = std::sqrt(0.5f), c30 = std::sqrt(3.f) / 2;
    // With azimuth Y and elevation X the eye is dist * (-sin Y cos X, sin X, -cos Y cos X),
    // relative to the target. For {12, 30, 45} that is x = -12 * 0.707 * 0.866 = -7.35, y = 12 *
    // 0.5 = 6, and z = -7.35 again.
    const Row rows[] = {
        {10, 0, 0, {0, 0, -10}, "azimuth 0: straight behind"},
        {2, 0, 180, {0, 0, 2}, "azimuth 180: in front, at the target's height"},
        {10, 0, 90, {-10, 0, 0}, "azimuth 90: on the left"},
        {4, 30, 0, {0, 2, -4 * c30}, "elevation 30: above and behind"},
        {12, 30, 45, {-12 * s45 * c30, 6, -12 * c30 * s45}, "both angles"},
        {5, 15, -90, {5 * std::cos(15 * eng::kPi / 180), 5 * std::sin(15 * eng::kPi / 180), 0}, "azimuth -90: right"},
    };
    for (const Row& r : rows) {
        CameraRig rig;
        GameCameraController& c = *rig.stage;
        // The rig's offsets of 1.5, 0.25 and -0.5 would be added to the position, so they go to
        // zero here and the camera stands exactly at target plus eye. The default 540x960 screen
        // is 9:16, so the fit leaves distance and azimuth as the row gives them.
        c.m_AddHeightDist = c.m_AddHorizontalDist = c.m_AddPosZDist = 0;
        c.m_Dist = r.dist;
        c.m_RotX = r.rotX;
        c.m_RotY = r.rotY;
        rig.target->setPosition({1, 0.5f, 20});
        rig.start();
        test::expectNear(c.GetEyePos(), r.eye, 1e-4f, r.what);
        test::expectNear(rig.stageCamera->position(), Vec3(1, 0.5f, 20) + r.eye, 1e-4f, r.what);
        // The eye vector has length dist, so -eye / dist is the unit direction back to the target.
        // For the first row, (0, 0, -10) gives (0, 0, 1).
        test::expectNear(forwardOf(*rig.stageCamera), -r.eye / r.dist, 1e-4f, r.what);
    }
}

TEST(GameCameraControllerTest, OffsetsShiftTheCameraAlongWorldAxesWithoutTurningIt) {
    // Seen from the left (azimuth 90) the camera's own right is world -z: the offsets must
    // still go along world up, x and z.
    CameraRig rig;
    GameCameraController& c = *rig.stage;
    c.m_Dist = 4;
    c.m_RotX = 0;
    c.m_RotY = 90;
    c.m_AddHeightDist = 1;
    c.m_AddHorizontalDist = 2;
    c.m_AddPosZDist = 3;
    rig.target->setPosition({0, 0, 10});
    rig.start();
    // The eye is (-4, 0, 0), so the result is (-2, 1, 13). Offsets taken along the camera's own
    // right and forward would give (-1, 1, 8) instead.
    test::expectNear(rig.stageCamera->position(), Vec3(-4 + 2, 1, 10 + 3));
    // The heading comes from the eye direction alone. With offsets the camera therefore looks past
    // the target, parallel to the line it would have without them.
    test::expectNear(forwardOf(*rig.stageCamera), Vec3(1, 0, 0), 1e-5f, "still aimed as without offsets");
}

TEST(GameCameraControllerTest, ChaseFollowsTheTargetFreeKeepsTheLastPointLockKeepsTheCamera) {
    CameraRig rig;
    rig.start();
    // The eye depends only on distance and the two angles, so this value stays good until m_Dist
    // changes below.
    const Vec3 eye = rig.stage->GetEyePos();
    const Vec3 offsets(0.25f, 1.5f, -0.5f);
    rig.target->setPosition({1, 0, 5});
    rig.steps(1);
    test::expectNear(rig.stageCamera->position(), Vec3(1, 0, 5) + eye + offsets, 1e-4f, "Chase");

    rig.stage->SetCametaMode(Mode::Free);
    // Halving the distance from 6 to 3 with the same angles halves the eye vector, hence eye * 0.5
    // below. It shows that Free still reads the orbit fields and only ignores the node's new
    // place.
    rig.stage->m_Dist = 3;
    rig.target->setPosition({-1, 0, 9});
    rig.steps(1);
    test::expectNear(rig.stage->GetTargetPos(), Vec3(1, 0, 5), 1e-5f, "Free keeps the stored point");
    test::expectNear(rig.stageCamera->position(), Vec3(1, 0, 5) + eye * 0.5f + offsets, 1e-4f, "Free still places");

    rig.stage->SetCametaMode(Mode::Lock);
    // The position is read after the switch to Lock, and m_Dist is then changed to 9. A step that
    // still placed the camera from the orbit would move it away from here.
    const Vec3 locked = rig.stageCamera->position();
    rig.stage->m_Dist = 9;
    rig.steps(2);
    test::expectNear(rig.stageCamera->position(), locked, 1e-6f, "Lock");
}

TEST(GameCameraControllerTest, ScreensNarrowerThanNineBySixteenSwingLessAndStepBack) {
    struct Row {
        int width, height;
        float rotYFactor, distFactor;
    };
    // The factor a is the screen's width / height divided by 9/16. Below 1 it scales the azimuth
    // by a and the distance by 2.05 - a. For 720x1600, a = 0.45 / 0.5625 = 0.8, so azimuth -10
    // becomes -8 and distance 6 becomes 7.5. At 9:16 or wider both factors are 1.
    const float a195 = (9.f / 19.5f) / 0.5625f;  // about 0.821
    const Row rows[] = {
        {540, 960, 1, 1},              // 9:16 exactly
        {1080, 1920, 1, 1},
        {1080, 1080, 1, 1},            // wider: unchanged
        {1920, 1080, 1, 1},
        {720, 1600, 0.8f, 1.25f},      // a = 0.8
        {900, 1950, a195, 2.05f - a195},  // 9:19.5
        {1080, 2340, a195, 2.05f - a195},
    };
    for (const Row& r : rows) {
        CameraRig rig(r.width, r.height);
        rig.start();
        const std::string what = std::to_string(r.width) + "x" + std::to_string(r.height);
        // The stage and background cameras must be fitted alike, or the two views would no longer
        // match on narrow screens.
        for (GameCameraController* c : {rig.stage, rig.bg}) {
            EXPECT_NEAR(c->GetRotY(), -10 * r.rotYFactor, 1e-4f) << what;
            EXPECT_NEAR(c->GetDist(), 6 * r.distFactor, 1e-4f) << what;
            // Since the start values already hold the fitted distance, a shot that returns to them
            // returns to the fitted view and not to the scene's raw numbers.
            EXPECT_FLOAT_EQ(c->GetStDist(), c->GetDist()) << what << ": start values taken after the fit";
            EXPECT_FLOAT_EQ(c->GetStRotX(), 20) << what;
        }
    }
    EXPECT_NEAR(a195, 0.821f, 0.001f);
    EXPECT_NEAR(2.05f - a195, 1.229f, 0.001f);
}

TEST(GameCameraControllerTest, AScreenWithoutAreaKeepsTheSceneOrbit) {
    // The capture has to exist before start(), because the message is written during the
    // controller's first step.
    eng::LogCapture log;
    CameraRig rig(1080, 0);
    rig.start();
    EXPECT_FLOAT_EQ(rig.stage->GetDist(), 6);
    EXPECT_FLOAT_EQ(rig.stage->GetRotY(), -10);
    EXPECT_TRUE(log.contains("GameCameraController on \"StageCamera\": screen 1080x0 has no area"));
    // A height of 0 would make width / height infinite, and that must not reach the camera's
    // position.
    EXPECT_TRUE(std::isfinite(rig.stageCamera->position().z));
}

TEST(GameCameraControllerTest, StartInfoIsTheCloseViewAndStartCamTweensBackToTheRunningView) {
    CameraRig rig;
    rig.start();
    GameCameraController& c = *rig.stage;
    // SetStartInfo writes the close view straight into the fields. No step is needed before they
    // can be read.
    c.SetStartInfo();
    EXPECT_FLOAT_EQ(c.m_Dist, 2.25f);
    EXPECT_FLOAT_EQ(c.m_AddHeightDist, 1.4f);
    EXPECT_FLOAT_EQ(c.m_AddHorizontalDist, 0.3f);
    EXPECT_FLOAT_EQ(c.m_RotX, 7.5f);
    EXPECT_FLOAT_EQ(c.m_RotY, -10);
    EXPECT_FLOAT_EQ(c.m_AddPosZDist, -0.5f) << "the z offset is not part of the close view";
    // 0.7 differs from the start value -0.5, so a sixth tween back to the start value would show
    // in the check at the end.
    c.m_AddPosZDist = 0.7f;  // and is not tweened back either

    c.SetStartCam(0.4f);
    EXPECT_EQ(rig.world.tweens().count(), 5u) << "five value tweens side by side on the camera";
    rig.steps(1);
    // EaseOutCirc is sqrt(1 - (t - 1)^2). One frame of 24 gives t = 0.0417 and k of about 0.286,
    // so the distance is 2.25 + 3.75 * 0.286 = 3.32. The tween makes its first progress in the
    // step after the call, not in the call.
    const float k = easedAfter(Easing::EaseOutCirc, 1, 0.4f);
    EXPECT_NEAR(c.m_Dist, 2.25f + (6 - 2.25f) * k, 1e-4f);
    EXPECT_NEAR(c.m_AddHeightDist, 1.4f + (1.5f - 1.4f) * k, 1e-4f);
    EXPECT_NEAR(c.m_AddHorizontalDist, 0.3f + (0.25f - 0.3f) * k, 1e-4f);
    EXPECT_NEAR(c.m_RotX, 7.5f + (20 - 7.5f) * k, 1e-4f);
    EXPECT_NEAR(c.m_RotY, -10, 1e-4f);
    rig.steps(23);  // 24 frames: 0.4 s
    EXPECT_FLOAT_EQ(c.m_Dist, 6);
    EXPECT_FLOAT_EQ(c.m_AddHeightDist, 1.5f);
    EXPECT_FLOAT_EQ(c.m_AddHorizontalDist, 0.25f);
    EXPECT_FLOAT_EQ(c.m_RotX, 20);
    EXPECT_FLOAT_EQ(c.m_AddPosZDist, 0.7f);
    // Finished tweens leave the world's list in the same step that writes their end values.
    EXPECT_EQ(rig.world.tweens().count(), 0u);
    // The placement of that frame already used the end values.
    test::expectNear(c.GetEyePos(), Vec3(-6 * std::sin(-10 * eng::kPi / 180) * std::cos(20 * eng::kPi / 180),
                                         6 * std::sin(20 * eng::kPi / 180),
                                         -6 * std::cos(20 * eng::kPi / 180) * std::cos(-10 * eng::kPi / 180)));
}

TEST(GameCameraControllerTest, BouquetSizeRankRaisesTheCameraFromItsStartHeight) {
    struct Row {
        int rank;
        float height;
    };
    // The goal height is the start height plus 0.15 per rank: 1.5 + 3 * 0.15 = 1.95 for rank 3.
    // Counted from the current 1.8 it would be 2.25, so repeated calls would add up.
    for (const Row& r : {Row{0, 1.5f}, Row{1, 1.65f}, Row{3, 1.95f}}) {
        CameraRig rig;
        rig.start();
        rig.stage->m_AddHeightDist = 1.8f;  // mid-way through an earlier change
        rig.stage->SetBouquetSizeChange(0.25f, r.rank);
        rig.steps(1);
        // The tween starts from the current height, not the start height. For rank 1 the first of
        // 15 frames gives k = 0.359 and a height of 1.8 - 0.15 * 0.359 = 1.746.
        EXPECT_NEAR(rig.stage->m_AddHeightDist, 1.8f + (r.height - 1.8f) * easedAfter(Easing::EaseOutCirc, 1, 0.25f),
                    1e-4f)
            << "rank " << r.rank;
        rig.steps(14);  // 0.25 s
        EXPECT_FLOAT_EQ(rig.stage->m_AddHeightDist, r.height) << "rank " << r.rank;
    }
}

TEST(GameCameraControllerTest, GoalLockMatchesTheGoalOrbitSoTheSwitchBackToChaseDoesNotJump) {
    CameraRig rig;
    for (GameCameraController* c : {rig.stage, rig.bg}) c->m_AddPosZDist = 0;  // as in the game's scene
    GameCameraMoveCtrl* follow = rig.follow();
    rig.start();
    const Vec3 s(1.6f, 0, 80);
    rig.target->setPosition(s);
    // The lock point lies 2 beyond the goal point and faces back along -z. An orbit at azimuth
    // 180, elevation 0 and distance 2 has its eye at (0, 0, 2) with the same heading, and the
    // height and sideways offsets supply the 1.25 and the shift.
    const Vec3 lock = s + Vec3(GameCameraController::GoalCloseUpShiftX, 1.25f, 2);
    for (GameCameraController* c : {rig.stage, rig.bg}) {
        // The lock decides what is seen now, while SetGoalInfo prepares the orbit fields
        // underneath. Both must describe the same view, because the later switch to Chase starts
        // placing from the fields.
        c->SetLockCamera(lock, Vec3(0, 180, 0));
        c->SetGoalInfo(0);
    }
    EXPECT_FALSE(follow->m_IsUpdate) << "a lock stops following";
    rig.steps(2);
    EXPECT_EQ(rig.stage->GetCameraMode(), Mode::Lock);
    const Vec3 lockedPos = rig.stageCamera->position();
    const Vec3 lockedForward = rig.stageCamera->forward();
    test::expectNear(lockedPos, lock);

    // Where the goal orbit puts the camera around S.
    rig.stage->m_TargetPos = s;
    // CalcEyePos places the camera at once, even in Lock mode and without a world step, so the
    // orbit's view can be compared directly with the locked one.
    rig.stage->CalcEyePos();
    test::expectNear(rig.stageCamera->position(), lockedPos, 1e-4f, "goal orbit = lock position");
    test::expectNear(rig.stageCamera->forward(), lockedForward, 1e-4f, "goal orbit = lock heading");

    GameCameraController& c = *rig.stage;
    // The lock has stopped following, so the target node stays at S and the change in view comes
    // from the orbit fields alone.
    c.SetGoalCam1(0.4f);
    EXPECT_EQ(c.GetCameraMode(), Mode::Chase);
    rig.steps(24);
    EXPECT_FLOAT_EQ(c.m_Dist, 3);
    EXPECT_FLOAT_EQ(c.m_AddHeightDist, 1.25f);
    EXPECT_FLOAT_EQ(c.m_RotY, 190);
    EXPECT_FLOAT_EQ(c.m_RotX, 0);
    EXPECT_FLOAT_EQ(c.m_AddHorizontalDist, 0) << "the close-up's sideways shift is taken back";
    // The second shot starts where the first ended: azimuth 190 to 335 is a turn of 145 degrees
    // around the target, while the distance goes from 3 to 3.5.
    c.SetGoalCam2(0.4f);
    rig.steps(24);
    EXPECT_FLOAT_EQ(c.m_Dist, 3.5f);
    EXPECT_FLOAT_EQ(c.m_RotX, 15);
    EXPECT_FLOAT_EQ(c.m_RotY, 335);
    // m_SwingWiden is extra distance for the middle of the swing only. Any remainder here would
    // leave the final shot farther away than 3.5.
    EXPECT_FLOAT_EQ(c.m_SwingWiden, 0) << "the swing ends at the shot's own distance";
}

// The swing into the proposal passes the couple's side: at every frame of it both the runner
// (at S) and the girl (2.1 beyond him) stay inside the narrow portrait view.
TEST(GameCameraControllerTest, GoalSwingKeepsBothInFrame) {
    CameraRig rig;
    rig.stageCamera->getComponent<eng::Camera>()->setFieldOfView(50);  // the game's, at 9:16
    GameCameraMoveCtrl* follow = rig.follow();
    rig.start();
    const Vec3 s(0, 0, 80);
    GameCameraController& c = *rig.stage;
    c.m_AddPosZDist = 0;
    c.SetLockCamera(s + Vec3(GameCameraController::GoalCloseUpShiftX, 1.25f, 2), Vec3(0, 180, 0));
    c.SetGoalInfo(0);
    // The node has to be at S before the pop-up is started, since the glide begins at the node's
    // current position.
    rig.target->setPosition(s);
    // The node glides to the midpoint between the couple, 2.1 / 2 = 1.05 beyond the runner. At 0.5
    // s this takes 30 frames, so it overlaps the 24 frames of the first shot and the first 6 of
    // the swing.
    follow->SetPopUpMove(s + Vec3(0, 0, 1.05f), 0.5f);
    c.SetGoalCam1(0.4f);
    rig.steps(24);
    c.SetGoalCam2(0.4f);
    const eng::Camera& camera = *rig.stageCamera->getComponent<eng::Camera>();
    float widest = 0;
    for (int frame = 0; frame < 24; ++frame) {
        rig.steps(1);
        widest = std::max(widest, c.m_SwingWiden);
        // The checked points are at height 1 on the runner and on the girl. The view has to hold
        // both in all 24 frames, not just at the end of the swing.
        for (const Vec3& who : {s + Vec3(0, 1, 0), s + Vec3(0, 1, 2.1f)}) {
            const Vec3 p = camera.worldToScreen(who, 540, 960);
            // A point behind the camera can still project to an x inside the screen, so depth is
            // checked as well. The x limits leave a margin of 30 pixels on both sides of the 540
            // wide view.
            EXPECT_GT(p.z, 0) << "frame " << frame;
            EXPECT_GT(p.x, 30) << "frame " << frame << ", RotY " << c.m_RotY;
            EXPECT_LT(p.x, 510) << "frame " << frame << ", RotY " << c.m_RotY;
        }
    }
    // Without this check the test could pass with a swing that never used the extra distance.
    EXPECT_GT(widest, 1.5f) << "it steps back while side on";
}

TEST(GameCameraControllerTest, ClearCutsFailedTweensAndStartEffNudgesSideways) {
    CameraRig rig;
    rig.start();
    GameCameraController& c = *rig.stage;
    // The six fields are cut to the clear view at once. Even with 5 as the first argument no tween
    // is started, as the count below shows.
    c.SetClearCam(5, 200);
    EXPECT_FLOAT_EQ(c.m_RotX, 0);
    EXPECT_FLOAT_EQ(c.m_RotY, 200);
    EXPECT_FLOAT_EQ(c.m_Dist, 3);
    EXPECT_FLOAT_EQ(c.m_AddHeightDist, 1.75f);
    EXPECT_FLOAT_EQ(c.m_AddHorizontalDist, 0);
    EXPECT_FLOAT_EQ(c.m_AddPosZDist, 0);
    EXPECT_EQ(rig.world.tweens().count(), 0u);

    // The reset brings back distance 6 and horizontal offset 0.25, the values from which the
    // failed shot's tweens are expected to start.
    c.ResetCameraParam();
    c.SetFailedCam(0.5f, 150);
    EXPECT_EQ(rig.world.tweens().count(), 6u);
    rig.steps(1);
    // One frame of 30 leaves 29/30 of the linear offset, 0.2417. The same frame is already 25.6 %
    // of the way in EaseOutCirc, so the distance is about 5.23.
    EXPECT_NEAR(c.m_AddHorizontalDist, 0.25f * (1 - 2 * Frame), 1e-5f) << "the horizontal offset goes linearly";
    EXPECT_NEAR(c.m_Dist, 6 + (3 - 6) * easedAfter(Easing::EaseOutCirc, 1, 0.5f), 1e-4f);
    rig.steps(29);
    EXPECT_FLOAT_EQ(c.m_Dist, 3);
    EXPECT_FLOAT_EQ(c.m_AddHeightDist, 1.75f);
    EXPECT_FLOAT_EQ(c.m_AddHorizontalDist, 0);
    EXPECT_FLOAT_EQ(c.m_AddPosZDist, 0);
    EXPECT_FLOAT_EQ(c.m_RotX, 0);
    EXPECT_FLOAT_EQ(c.m_RotY, 150);

    // The second pass starts from the 0.15 left by the first, so it also shows that the nudge can
    // go back down. 12 steps cover the 0.2 s.
    for (bool isIn : {true, false}) {
        c.SetStartEff(0.2f, isIn);
        rig.steps(12);
        EXPECT_FLOAT_EQ(c.m_AddHorizontalDist, isIn ? 0.15f : 0.1f);
    }
}

TEST(GameCameraControllerTest, CurveCamTable) {
    struct Row {
        int dirNo;
        bool isRight;
        float horizontal, posZ, rotY;
    };
    // dirNo picks the one offset that is not zero, and values without an entry, such as 3 and -7,
    // give zero for both. The other offset is driven to 0 and not left at the rig's 0.25 or -0.5.
    // The azimuths are the rig's -10 turned by 90 degrees: 80 for right, -100 for left.
    const Row rows[] = {
        {-2, true, -0.5f, 0, 80}, {-1, true, 0, 0.5f, 80},  {0, false, 0.5f, 0, -100},
        {1, false, 0, -0.5f, -100}, {2, true, -0.5f, 0, 80}, {3, false, 0, 0, -100},
        {-7, true, 0, 0, 80},
    };
    for (const Row& r : rows) {
        CameraRig rig;
        rig.start();
        rig.stage->SetCurveCam(0.3f, r.dirNo, r.isRight);
        rig.steps(18);
        EXPECT_FLOAT_EQ(rig.stage->m_AddHorizontalDist, r.horizontal) << "dirNo " << r.dirNo;
        EXPECT_FLOAT_EQ(rig.stage->m_AddPosZDist, r.posZ) << "dirNo " << r.dirNo;
        EXPECT_FLOAT_EQ(rig.stage->m_RotY, r.rotY) << "dirNo " << r.dirNo;
    }
}

TEST(GameCameraControllerTest, ElevationAsAFraction) {
    CameraRig rig;
    GameCameraController& c = *rig.stage;
    for (float v : {0.f, 0.5f, 1.f}) {
        c.SetRotXValue(v);
        // The fraction spans 5 to 80 degrees, so 0.5 means 42.5. Reading it back has to undo the
        // same mapping. No step is run, because both calls work on the field alone.
        EXPECT_FLOAT_EQ(c.GetRotX(), 5 + 75 * v);
        EXPECT_FLOAT_EQ(c.GetRotXValue(), v);
    }
}

TEST(GameCameraControllerTest, InLockModeTweensChangeTheFieldsButNotTheCamera) {
    CameraRig rig;
    rig.start();
    GameCameraController& c = *rig.stage;
    c.SetLockCamera({0, 5, -5}, {30, 0, 0});
    // This cuts the distance to 2.25, which gives the tween something to do: 6 at the end proves
    // that it ran under Lock.
    c.SetStartInfo();
    c.SetStartCam(0.2f);
    rig.steps(12);
    EXPECT_FLOAT_EQ(c.m_Dist, 6) << "the tween ran";
    test::expectNear(rig.stageCamera->position(), Vec3(0, 5, -5), 1e-6f, "but the camera stayed");
    test::expectNear(rig.stageCamera->euler(), Vec3(30, 0, 0), 1e-3f);
    c.SetCametaMode(Mode::Chase);
    // Changing the mode does not place the camera by itself. The next step does, from the orbit
    // fields as the tween left them.
    rig.steps(1);
    test::expectNear(rig.stageCamera->position(), c.GetEyePos() + Vec3(0.25f, 1.5f, -0.5f), 1e-4f);
}

TEST(GameCameraControllerTest, LockLerpMovesTheCameraLinearlyWhileLookingAtThePoint) {
    CameraRig rig;
    GameCameraMoveCtrl* follow = rig.follow();
    rig.start();
    // The first step has to come before this line, because it puts the camera where the move will
    // start.
    const Vec3 from = rig.stageCamera->position();
    const Vec3 to(3, 2, 10), look(0, 1, 12);
    rig.stage->SetLockCamera_Lerp(0.5f, to, look);
    EXPECT_EQ(rig.stage->GetCameraMode(), Mode::Lock);
    EXPECT_FALSE(follow->m_IsUpdate);
    // The first step runs at the call.
    test::expectNear(rig.stageCamera->position(), from + (to - from) * (Frame / 0.5f), 1e-4f, "first step");
    // With the step made by the call this is 15 of 30, so the camera is exactly halfway. An eased
    // move would be elsewhere at this point.
    rig.steps(14);
    test::expectNear(rig.stageCamera->position(), from + (to - from) * (15 * Frame / 0.5f), 1e-4f, "step 15");
    rig.steps(15);
    test::expectNear(rig.stageCamera->position(), to, 1e-5f, "arrived after 0.5 s");
    // The final heading is look - to = (-3, -1, 2), normalised. The camera turns towards the fixed
    // point and does not keep its old heading.
    test::expectNear(rig.stageCamera->forward(), glm::normalize(look - to), 1e-4f);
    // Two more steps after arrival check that the move has ended and does not run past its goal.
    rig.steps(2);
    test::expectNear(rig.stageCamera->position(), to, 1e-6f);

    // Without a positive time the camera arrives at once instead of dividing by zero.
    rig.stage->SetLockCamera_Lerp(0, from, look);
    test::expectNear(rig.stageCamera->position(), from, 1e-5f, "time 0");
}

TEST(GameCameraControllerTest, LockTweenMovesTheTargetNodeAndPlacesAroundTheStoredPoint) {
    CameraRig rig;
    rig.start();
    rig.follow();
    rig.target->setPosition({0, 0, 4});
    rig.steps(1);  // the follow behaviour starts
    const Vec3 stored = rig.stage->GetTargetPos();
    rig.stage->m_Dist = 3;  // the orbit changes while locked
    // 0.25 s is 15 frames and the first runs inside the call, so z is already 4 + 6 / 15 = 4.4
    // when the call returns.
    rig.stage->SetLockCamera_Tween(0.25f, {0, 0, 10});
    test::expectNear(rig.target->position(), Vec3(0, 0, 4 + 6 * (Frame / 0.25f)), 1e-4f, "first step at the call");
    // The camera stands around the stored point and not around the node, which has already moved
    // on.
    test::expectNear(rig.stageCamera->position(), stored + rig.stage->GetEyePos() + Vec3(0.25f, 1.5f, -0.5f), 1e-4f);
    EXPECT_NEAR(glm::length(rig.stage->GetEyePos()), 3, 1e-4f) << "placed from the current orbit";
    rig.steps(14);
    test::expectNear(rig.target->position(), Vec3(0, 0, 10), 1e-5f);
}

TEST(GameCameraControllerTest, SetCameraMoveReplacesTheFollowBehaviourOnTheTargetNode) {
    CameraRig rig;
    rig.start();
    GameCameraMoveCtrl* first = rig.follow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_Player.get(), rig.player);
    EXPECT_TRUE(first->m_IsUpdate);
    GameCameraMoveCtrl* second = rig.follow();
    // The two pointers can be compared safely because the old behaviour is only queued for
    // destruction. It still exists until the next step, so its address cannot have been used
    // again.
    EXPECT_NE(second, first);
    EXPECT_TRUE(first->isDestroyQueued());
    rig.steps(1);
    EXPECT_EQ(rig.target->getComponents<GameCameraMoveCtrl>().size(), 1u);
    EXPECT_EQ(rig.stage->GetMoveCtrl(), second);
    EXPECT_EQ(second->m_FollowShareX, 1) << "all of the steering by default";
    // The share is kept on the controller because a follow behaviour is replaced on each
    // SetCameraMove. Set on the behaviour alone, it would be lost with it.
    rig.stage->m_FollowShareX = 0.55f;
    GameCameraMoveCtrl* third = rig.follow();
    EXPECT_EQ(third->m_FollowShareX, 0.55f) << "the controller's share goes to each new follow behaviour";

    rig.stage->ResetTarget();
    rig.stage->SetCameraMove(rig.player, true);
    EXPECT_EQ(rig.stage->GetMoveCtrl(), third) << "no target: nothing";
}

TEST(GameCameraControllerTest, FollowControlReachesTheFollowBehaviour) {
    CameraRig rig;
    rig.start();
    // The node is moved before following begins, so the recorded start position is (0, 0, -2). The
    // later reset can then be told apart from a return to the origin.
    rig.target->setPosition({0, 0, -2});
    GameCameraMoveCtrl* follow = rig.follow();
    rig.steps(1);  // the follow behaviour records its start position
    GameCameraController& c = *rig.stage;
    c.SetIsLockCameraMoveX(false);
    c.SetIsLockCameraMoveY(false);
    EXPECT_FALSE(follow->m_IsLockMoveX);
    EXPECT_FALSE(follow->m_IsLockMoveY);
    rig.player->setPosition({1, 2, 3});
    // This passes on to the follow behaviour, which moves the node only when asked. With both
    // locks off the node takes all three of the runner's coordinates.
    c.UpdateCameraMove();
    test::expectNear(c.GetMoveTargetPos(), Vec3(1, 2, 3));
    c.ForceSetPos({4, 0, 4});
    test::expectNear(rig.target->position(), Vec3(4, 0, 4));
    c.ResetCameraMoveTarget();
    test::expectNear(rig.target->position(), Vec3(0, 0, -2), 1e-6f, "back at its start position");
    c.StopCameraMoveTarget();
    EXPECT_FALSE(follow->m_IsUpdate);
    // Following is switched on again so that the next call has something to switch off.
    c.SetCameraMoveUpdate(true);
    EXPECT_TRUE(follow->m_IsUpdate);
    c.SetGoalGameOverCam();
    EXPECT_FALSE(follow->m_IsUpdate);

    c.SetMoveTargetPopUpMove({0, 0, 5}, 0.5f);
    EXPECT_TRUE(follow->m_IsGlideMove);
    EXPECT_FALSE(follow->m_IsUpdate);
    rig.steps(30);
    test::expectNear(rig.target->position(), Vec3(0, 0, 5), 1e-5f);
    EXPECT_FALSE(follow->m_IsGlideMove) << "the pop-up's completion";
    EXPECT_FALSE(follow->m_IsUpdate) << "a pop-up leaves following off";

    // A stop takes the camera's own tweens with it.
    c.SetStartCam(1);
    // Both following and a camera tween are active before the stop, so the two checks after it
    // cannot pass by default.
    c.SetCameraMoveUpdate(true);
    c.SetCameraMoveStop();
    EXPECT_FALSE(follow->m_IsUpdate);
    EXPECT_FALSE(rig.world.tweens().isTweening(*rig.stageCamera));
}

TEST(GameCameraControllerTest, FollowOperationsOnTheBackgroundControllerDoNothing) {
    CameraRig rig;
    rig.target->setPosition({0.5f, 0, 1});
    rig.start();
    // SetCameraMove was never called on this controller, so it has no follow behaviour. The calls
    // below have to accept that without touching the node, which both controllers share.
    GameCameraController& c = *rig.bg;
    rig.player->setPosition({3, 3, 3});
    c.SetIsLockCameraMoveX(false);
    c.SetIsLockCameraMoveY(false);
    c.UpdateCameraMove();
    c.StopCameraMoveTarget();
    c.SetGoalGameOverCam();
    c.SetCameraMoveUpdate(true);
    c.ResetCameraMoveTarget();
    c.SetMoveTargetPopUpMove({9, 9, 9}, 0.1f);
    c.SetMoveTargetPopOutMove({9, 9, 9}, 0.1f);
    c.ForceSetPos({9, 9, 9});
    c.SetCameraEff(1, true);
    c.SetCameraCtrlSetStart();
    c.SetGameOverCam();
    // This one does work, because it tweens the controller's own fields and needs no follow
    // behaviour.
    c.SetStartCam(1);
    c.SetCameraMoveStop();
    // Ten frames are enough for the 0.1 s glides to have finished, had they started, but not for
    // the 1 s camera tween, which must still be running.
    rig.steps(10);
    EXPECT_EQ(c.GetMoveCtrl(), nullptr);
    test::expectNear(c.GetMoveTargetPos(), Vec3(0, 0, 0));
    test::expectNear(rig.target->position(), Vec3(0.5f, 0, 1), 1e-6f, "the node did not move");
    EXPECT_TRUE(rig.target->getComponents<GameCameraMoveCtrl>().empty());
    EXPECT_TRUE(rig.world.tweens().isTweening(*rig.bgCamera)) << "the stop did nothing either";
}

TEST(GameCameraControllerTest, ResetRestoresTheStartDescriptionAndLeavesTweensRunning) {
    CameraRig rig;
    // Following is set up before the first step, so the node's start position is recorded as (0,
    // 0, 0), before the move to (1, 1, 50).
    rig.follow();
    rig.start();
    GameCameraController& c = *rig.stage;
    c.SetLockCamera({0, 9, 0}, {90, 0, 0});
    c.SetClearCam(0, 45);
    c.SetBouquetSizeChange(0.5f, 3);
    rig.target->setPosition({1, 1, 50});
    // The reset writes height 1.5 but does not cut the bouquet tween, which overwrites the field
    // from the next step on. After 30 frames the height is 1.5 + 3 * 0.15 = 1.95, so a caller that
    // needs the start height to last must end the tween itself.
    c.ResetCameraParam();
    EXPECT_EQ(c.GetCameraMode(), Mode::Chase);
    EXPECT_FLOAT_EQ(c.m_Dist, 6);
    EXPECT_FLOAT_EQ(c.m_RotX, 20);
    EXPECT_FLOAT_EQ(c.m_RotY, -10);
    EXPECT_FLOAT_EQ(c.m_AddHorizontalDist, 0.25f);
    EXPECT_FLOAT_EQ(c.m_AddPosZDist, -0.5f);
    EXPECT_FLOAT_EQ(c.m_AddHeightDist, 1.5f);
    test::expectNear(rig.target->position(), Vec3(0, 0, 0), 1e-6f, "target node back at its start");
    EXPECT_TRUE(rig.world.tweens().isTweening(*rig.stageCamera));
    rig.steps(30);
    EXPECT_FLOAT_EQ(c.m_AddHeightDist, 1.95f) << "the bouquet tween went on";
}

TEST(GameCameraControllerTest, SceneFieldsAndTheTargetByName) {
    // The rig is not used here because it hands over the target by pointer, and this test needs
    // the lookup by name.
    eng::World world;
    eng::SceneObject* front = world.createObject("FrontRoot");
    eng::SceneObject* camera = world.createObject("StageCamera", front);
    eng::SceneObject* node = world.createObject("StageCameraTarget", front);
    auto* c = camera->addComponent<GameCameraController>();
    EXPECT_FLOAT_EQ(c->m_Dist, 12) << "defaults";
    EXPECT_FLOAT_EQ(c->m_RotX, 15);
    EXPECT_FLOAT_EQ(c->m_MoveSpeed, 0.5f);
    EXPECT_EQ(c->GetCameraMode(), Mode::Chase);
    // The fields are read before the first step, which resolves the name and copies the start
    // values.
    c->readJson({{"m_Target", "StageCameraTarget"}, {"m_Dist", 7}, {"m_RotX", 25}, {"m_RotY", -4},
                 {"m_AddHeightDist", 1.2}, {"m_AddHorizontalDist", 0.3}, {"m_AddPosZDist", 0.1},
                 {"m_MoveSpeed", 2}, {"m_CameraMode", 0}});
    world.step();
    EXPECT_EQ(c->GetTarget(), node);
    EXPECT_FLOAT_EQ(c->GetStDist(), 7);
    EXPECT_FLOAT_EQ(c->m_StMoveSpeed, 2);
    EXPECT_FLOAT_EQ(c->m_StAddPosZDist, 0.1f);
    EXPECT_EQ(c->GetCameraMode(), Mode::Chase) << "the first frame's reset makes it Chase";

    eng::LogCapture log;
    eng::SceneObject* other = world.createObject("Other");
    // The second controller is added after the world has already run. Its own first step does the
    // lookup, and a missing node leaves the target null with a message.
    auto* lost = other->addComponent<GameCameraController>();
    lost->readJson({{"m_Target", "NoSuchNode"}});
    world.step();
    EXPECT_EQ(lost->GetTarget(), nullptr);
    EXPECT_TRUE(log.contains("GameCameraController on \"Other\": m_Target \"NoSuchNode\" not found"));
}
