/*
 * Checks the static registry of cameras, runner and operator in a small hand-made world instead of
 * the real scene. Registering an object also makes the controller on that object available, and a
 * destroyed runner must vanish from the registry.
 */
#include "game/flow/MainGameTestStaticInfo.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "game/camera/GameCameraController.h"
#include "game/player/GamePlayerCtrl.h"

namespace {

using Game::MainGameTestStaticInfo;

TEST(MainGameTestStaticInfoTest, RegistersControllersWithTheirObjectsAndForgetsDestroyedOnes) {
    eng::World world;
    auto* cameraObject = world.createObject("StageCamera");
    auto* camera = cameraObject->addComponent<eng::Camera>();
    auto* ctrl = cameraObject->addComponent<Game::GameCameraController>();
    auto* bareCamera = world.createObject("Bare")->addComponent<eng::Camera>();
    auto* runner = world.createObject("Runner");
    auto* runnerCtrl = runner->addComponent<Game::GamePlayerCtrl>();

    // No controller is passed in: each getter finds it through the registered camera or runner.
    // The bare camera has none beside it, so its controller getter gives null.
    MainGameTestStaticInfo::SetStageCamera(camera);
    MainGameTestStaticInfo::SetStageBGCamera(bareCamera);
    MainGameTestStaticInfo::SetPlayer(runner);
    EXPECT_EQ(MainGameTestStaticInfo::GetCameraCtrl(), ctrl);
    EXPECT_EQ(MainGameTestStaticInfo::GetStageBGCamera(), bareCamera);
    EXPECT_EQ(MainGameTestStaticInfo::GetBGCameraCtrl(), nullptr);
    EXPECT_EQ(MainGameTestStaticInfo::GetPlayerCtrl(), runnerCtrl);

    // The destruction is complete after the next step. From then on both getters must give null
    // instead of a pointer to a dead object.
    runnerCtrl->ProcDestroy();
    world.step();
    EXPECT_EQ(MainGameTestStaticInfo::GetPlayer(), nullptr);
    EXPECT_EQ(MainGameTestStaticInfo::GetPlayerCtrl(), nullptr);

    // Relays without an operator do nothing; Setup leaves an empty template list.
    MainGameTestStaticInfo::SetOperator(nullptr);
    MainGameTestStaticInfo::SetGameOver();
    MainGameTestStaticInfo::SetGameOver_WaitUIActive(1, true);
    MainGameTestStaticInfo::Setup();
    ASSERT_TRUE(MainGameTestStaticInfo::m_LoadTemplates.has_value());
    EXPECT_TRUE(MainGameTestStaticInfo::m_LoadTemplates->empty());
}

}  // namespace
