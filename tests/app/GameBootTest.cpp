/*
 * Boots the main game on top of the title scene in a bare world and checks that the picture
 * changes hands from the title's camera to the stage's.
 */
#include <gtest/gtest.h>

#include "app/GameBoot.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "tests/game/flow/FlowTestWorld.h"

namespace {

// Looks through inactive cameras too, so a camera that is found but switched off fails its own
// check instead of passing for a missing one. Null if no camera's object has the name.
eng::Camera* cameraNamed(eng::World& world, std::string_view name) {
    for (eng::Camera* camera : world.findAll<eng::Camera>(true))
        if (camera->object().name() == name) return camera;
    return nullptr;
}

// Booted over the title, the main game switches the title's camera off and draws the built
// course through its own stage camera.
TEST(GameBootTest, MainGameOverTheTitleShowsTheCourseThroughTheStageCamera) {
    flowtest::resetAppState();
    Game::GD_StageList::Release();
    eng::World world;
    ASSERT_TRUE(Qos::BootMainGame(world));
    ASSERT_NE(world.findScene(Qos::TitleSceneName), nullptr);
    EXPECT_EQ(world.activeScene(), world.findScene("MainGame"));

    // The wait ends as soon as the game has its title, 120 frames at most.
    world.stepUntil([] { return Game::MainGameTestStaticInfo::GetTitle() != nullptr; }, 120);
    world.stepFrames(60);

    eng::Scene* title = world.findScene(Qos::TitleSceneName);
    eng::Camera* titleCamera = title->findRoot("Main Camera")->getComponent<eng::Camera>();
    EXPECT_FALSE(titleCamera->enabled());
    eng::Camera* stageCamera = cameraNamed(world, "StageCamera");
    ASSERT_NE(stageCamera, nullptr);
    EXPECT_TRUE(stageCamera->isActiveAndEnabled());
    eng::SceneObject* stageRoot = world.findActive("StageRoot");
    ASSERT_NE(stageRoot, nullptr);
    EXPECT_NE(stageRoot->find("Stage_0"), nullptr);
    Game::GD_StageList::Release();
}

}  // namespace
