// The two stage cameras of the shipped "MainGame" scene through the game's own flow: the
// title close-up, the swing to the running view at the start, and the next attempt starting
// clean.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/camera/GameCameraAspectController.h"
#include "game/camera/GameCameraController.h"
#include "game/camera/GameCameraMoveCtrl.h"
#include "game/flow/GmObjOpe.h"
#include "tests/engine/support/VecExpect.h"
#include "tests/game/flow/FlowTestWorld.h"

using Game::GameCameraController;
using Game::GameCameraMoveCtrl;
using Game::MainGameTestStaticInfo;

namespace {

// Drives the real scene through taps and flow calls. Both controllers are looked up anew on each
// use, so the tests hold no pointer to them across a new attempt.
class MainGameCamerasTest : public ::testing::Test {
protected:
    GameCameraController* stage() const { return MainGameTestStaticInfo::GetCameraCtrl(); }
    GameCameraController* bg() const { return MainGameTestStaticInfo::GetBGCameraCtrl(); }
    // Waits up to 600 frames for play to begin. A failed ASSERT_TRUE returns from this helper
    // only, so the calling test carries on with its own checks.
    void tapAndPlay() {
        g.tap();
        ASSERT_TRUE(g.reach([this] { return g.op()->m_IsGame; }, 600)) << "play did not start";
    }
    flowtest::GameWorld g;
};

}  // namespace

TEST_F(MainGameCamerasTest, BothCamerasShareTheSceneOrbitAimAtTheTargetNodeAndFitTheScreen) {
    g.openMainGameToTitle();
    ASSERT_NE(stage(), nullptr);
    ASSERT_NE(bg(), nullptr);
    EXPECT_EQ(stage()->object().name(), "StageCamera");
    EXPECT_EQ(bg()->object().name(), "StageCamera_StageBG");
    for (GameCameraController* c : {stage(), bg()}) {
        ASSERT_NE(c->GetTarget(), nullptr);
        EXPECT_EQ(c->GetTarget()->name(), "StageCameraTarget");
        EXPECT_EQ(c->GetTarget()->parent()->name(), "FrontRoot");
        // The recorded start values are compared because at the title the current fields already
        // hold the close view. If the two orbits differed, the stage and its background would not
        // line up.
        EXPECT_FLOAT_EQ(c->GetStDist(), stage()->GetStDist());
        EXPECT_FLOAT_EQ(c->GetStRotX(), stage()->GetStRotX());
        EXPECT_FLOAT_EQ(c->m_StRotY, stage()->m_StRotY);
        EXPECT_FLOAT_EQ(c->GetStAddHeightDist(), stage()->GetStAddHeightDist());
        EXPECT_FLOAT_EQ(c->m_StAddHorizontalDist, stage()->m_StAddHorizontalDist);
        EXPECT_FLOAT_EQ(c->m_StAddPosZDist, stage()->m_StAddPosZDist);
        auto* aspect = c->object().getComponent<Game::GameCameraAspectController>();
        ASSERT_NE(aspect, nullptr);
        EXPECT_EQ(aspect->m_Camera.get(), c->object().getComponent<eng::Camera>());
        EXPECT_NEAR(c->object().getComponent<eng::Camera>()->fieldOfView(), aspect->m_BaseFieldOfView, 1e-3f)
            << "a 9:16 screen keeps the reference angle";
    }
    // A running view from behind and above.
    EXPECT_GT(stage()->GetStDist(), 3);
    EXPECT_GT(stage()->GetStRotX(), 10);
    EXPECT_LT(std::abs(stage()->m_StRotY), 20);
    EXPECT_EQ(bg()->GetMoveCtrl(), nullptr) << "only the stage camera follows";
    EXPECT_NE(stage()->GetMoveCtrl(), nullptr);
}

TEST_F(MainGameCamerasTest, TheTitleShowsTheCloseViewAndTheStartSwingsToTheRunningView) {
    g.openMainGameToTitle();
    for (GameCameraController* c : {stage(), bg()}) {
        EXPECT_FLOAT_EQ(c->GetDist(), 2.25f) << "the close view outlasts the controllers' first frame";
        EXPECT_FLOAT_EQ(c->GetRotY(), -10);
    }
    // Kept across the tap, because the same behaviour has to be following again once play has
    // started.
    GameCameraMoveCtrl* follow = stage()->GetMoveCtrl();
    ASSERT_NE(follow, nullptr);
    // Steering is followed sideways while the height is held, so only x and z of the runner reach
    // the node.
    EXPECT_FALSE(follow->m_IsLockMoveX);
    EXPECT_TRUE(follow->m_IsLockMoveY);

    tapAndPlay();
    eng::SceneObject* player = MainGameTestStaticInfo::GetPlayer();
    ASSERT_NE(player, nullptr);
    for (GameCameraController* c : {stage(), bg()}) {
        // Compared with the recorded values and not with numbers, since the swing tweens back to
        // whatever the scene gave at the start.
        EXPECT_FLOAT_EQ(c->GetDist(), c->GetStDist()) << "back at the running view";
        EXPECT_FLOAT_EQ(c->GetRotX(), c->GetStRotX());
        EXPECT_FLOAT_EQ(c->m_AddHeightDist, c->GetStAddHeightDist());
    }
    // The close view holds only if this node is on the runner, because the orbit is measured from
    // it.
    test::expectNear(stage()->GetMoveTargetPos(), player->position(), 1e-5f, "the pop-out put the node on him");
    EXPECT_TRUE(follow->m_IsUpdate) << "and following is on again";
    test::expectNear(stage()->object().position(), bg()->object().position(), 1e-5f, "superimposed");
    test::expectNear(stage()->object().forward(), bg()->object().forward(), 1e-5f);

    // The camera is behind and above the runner, looking forward along the course.
    const eng::Vec3 cam = stage()->object().position();
    EXPECT_LT(cam.z, player->position().z - 3);
    EXPECT_GT(cam.y, player->position().y + 2);
    // The z part of the heading is cos(elevation) * cos(azimuth). At 20 and -10 degrees, for
    // example, it is about 0.93, so 0.8 leaves room for tuning.
    EXPECT_GT(stage()->object().forward().z, 0.8f);
}

// Leaves a raised camera behind and then goes through game over to the next title. Mode, distance,
// height and follow behaviour must all be renewed, or the last attempt would show in the next one.
TEST_F(MainGameCamerasTest, TheNextAttemptStartsBackAtTheCloseView) {
    g.openMainGameToTitle();
    tapAndPlay();
    GameCameraMoveCtrl* first = stage()->GetMoveCtrl();
    stage()->SetBouquetSizeChange(0.25f, 3);
    // The raise lasts 0.25 s, or 15 frames, so it has finished and the height really is changed
    // before the game ends.
    g.world.stepFrames(20);
    g.op()->SetGameOver();
    g.op()->ClickNextButton_SetEnd();
    ASSERT_TRUE(g.reach([this] { return g.inTitleWait(); }, 120));
    // The old pointer is only compared and never read through, since its behaviour may already be
    // destroyed.
    EXPECT_NE(stage()->GetMoveCtrl(), first) << "a fresh follow behaviour for the new runner";
    EXPECT_EQ(stage()->GetTarget()->getComponents<GameCameraMoveCtrl>().size(), 1u);
    // A behaviour still tied to the previous runner would leave the camera standing while the new
    // one runs off.
    EXPECT_EQ(stage()->GetMoveCtrl()->m_Player.get(), MainGameTestStaticInfo::GetPlayer());
    for (GameCameraController* c : {stage(), bg()}) {
        EXPECT_EQ(c->GetCameraMode(), GameCameraController::CameraMode::Chase);
        EXPECT_FLOAT_EQ(c->GetDist(), 2.25f);
        EXPECT_FLOAT_EQ(c->m_AddHeightDist, 1.4f);
    }
    // Plays the start swing again, which must end at the scene's height and not at the one raised
    // for rank 3.
    tapAndPlay();
    EXPECT_FLOAT_EQ(stage()->m_AddHeightDist, stage()->GetStAddHeightDist()) << "rank 0 height again";
}
