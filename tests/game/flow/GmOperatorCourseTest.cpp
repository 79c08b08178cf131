// The stage cycle over real courses: the shipped scenes and stage list with the stage
// builder's template fixtures, so that runner, course and start bouquet exist.
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/resources/BuiltAssetsDir.h"
#include "engine/scene/World.h"
#include "game/flow/GmObjOpe.h"
#include "game/hud/GmCanvasOpe.h"
#include "game/player/GmBouquetModelCtrl.h"
#include "game/stage/GmObjCreate.h"
#include "tests/game/flow/FlowTestWorld.h"

namespace {

namespace fs = std::filesystem;

// An assets folder of the shipped scenes and data with the builder's fixture templates.
std::string courseAssetsDir() {
    const fs::path shipped = eng::builtAssetsDir();
    const fs::path fixtures = fs::absolute(fs::path(__FILE__).parent_path().parent_path() / "stage" / "fixtures");
    // One folder per source tree, so two checkouts testing at once never share links.
    const fs::path dir = fs::temp_directory_path() /
                         ("petal_flow_course_assets_" + std::to_string(std::hash<std::string>{}(fixtures.string())));
    // Test processes may run side by side: a link another one made first is fine.
    std::error_code ignored;
    fs::create_directories(dir, ignored);
    for (const char* sub : {"Scenes", "_GameData", "Audio"}) fs::create_directory_symlink(shipped / sub, dir / sub, ignored);
    fs::create_directory_symlink(fixtures / "Prefab", dir / "Prefab", ignored);
    return dir.string();
}

eng::WorldOptions courseOptions() {
    eng::WorldOptions options;
    options.assetsDir = courseAssetsDir();
    return options;
}

class GmOperatorCourseTest : public ::testing::Test {
protected:
    GmOperatorCourseTest() : g(courseOptions()) {}

    Game::GmObjOpe* objOpe() { return g.op()->m_ObjOperator.get(); }
    Game::GmObjCreate* builder() { return objOpe()->GetCreateMethod(); }

    flowtest::GameWorld g;
};

TEST_F(GmOperatorCourseTest, BuildPlacesRunnerAndCourseAndHidesTheStartBouquet) {
    g.openMainGameToTitle();
    eng::SceneObject* runner = Game::MainGameTestStaticInfo::GetPlayer();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(objOpe()->GetPlayer(), runner);
    EXPECT_NE(Game::MainGameTestStaticInfo::GetPlayerCtrl(), nullptr);
    EXPECT_FALSE(builder()->GetStageSetObjectList().empty());
    ASSERT_NE(builder()->GetStBouquet(), nullptr);
    EXPECT_FALSE(builder()->GetStBouquet()->object().activeSelf());
}

TEST_F(GmOperatorCourseTest, StartBouquetFliesIntoTheGaugeShrinksAndGoes) {
    g.openMainGameToTitle();
    eng::Ref<eng::SceneObject> bouquet = &builder()->GetStBouquet()->object();
    g.world.input().fingerDown(0, {270, 480});
    g.world.step();
    g.world.input().fingerUp(0);
    EXPECT_TRUE(bouquet->activeSelf());
    const eng::Vec3 start = bouquet->position();
    Game::GmCanvasOpe* hud = Game::MainGameTestStaticInfo::GetCanvasOpe();
    const eng::Vec3 gauge = hud->GetFlowerGaugeModelPos();
    // It aims where the HUD camera shows it over the gauge: on the camera's ray through it.
    const eng::Vec3 target = Game::GmObjOpe::BouquetTargetOverGauge(hud->m_BGCamera.get(), start, gauge);
    const eng::Camera& camera = *hud->m_BGCamera;
    const int w = g.world.screen().width, h = g.world.screen().height;
    const eng::Vec3 onScreen = camera.worldToScreen(target, w, h), gaugeOnScreen = camera.worldToScreen(gauge, w, h);
    EXPECT_NEAR(onScreen.x, gaugeOnScreen.x, 0.5f) << "the same pixel as the gauge";
    EXPECT_NEAR(onScreen.y, gaugeOnScreen.y, 0.5f);
    // The flight starts with the frame that ends the 1 s wait; a quarter second later the
    // ease-out quintic curve stands at 1 - 0.5^5 of the way.
    g.world.stepFrames(59 + 15);
    const float k = 1 - std::pow(0.5f, 5);
    EXPECT_LT(glm::length(bouquet->position() - (start + (target - start) * k)), 1e-3f);
    g.world.stepFrames(14);
    EXPECT_TRUE(bouquet->activeSelf()) << "the frame before the flight's last";
    g.world.step();
    EXPECT_LT(glm::length(bouquet->position() - target), 1e-4f);
    const float s = Game::GmObjOpe::BouquetEndScale;
    EXPECT_EQ(bouquet->child(0)->localScale(), eng::Vec3(s, s, s));
    EXPECT_EQ(bouquet->child(1)->localScale(), eng::Vec3(s, s, s));
    EXPECT_FALSE(bouquet->activeSelf()) << "gone into the gauge";

    ASSERT_TRUE(g.reach([this] { return g.op()->m_IsGame; }, 60));
    EXPECT_FALSE(bouquet->activeSelf());
    g.op()->SetProcGoalIn();
    EXPECT_FALSE(bouquet->activeSelf());
}

TEST_F(GmOperatorCourseTest, NextStageRebuildsWithANewRunner) {
    g.openMainGameToTitle();
    eng::Ref<eng::SceneObject> firstRunner = Game::MainGameTestStaticInfo::GetPlayer();
    const float firstGoal = builder()->GetGoalPosZ();
    g.tap();
    ASSERT_TRUE(g.reach([this] { return g.op()->m_IsGame; }, 600));

    g.op()->SetGameOver();
    g.op()->ClickNextButton_SetEnd();
    ASSERT_TRUE(g.reach([this] { return g.inTitleWait(); }, 120));
    EXPECT_FALSE(firstRunner);
    eng::Ref<eng::SceneObject> retry = Game::MainGameTestStaticInfo::GetPlayer();
    ASSERT_TRUE(retry);
    EXPECT_EQ(builder()->GetGoalPosZ(), firstGoal);  // the same stage again

    g.tap();
    ASSERT_TRUE(g.reach([this] { return g.op()->m_IsGame; }, 600));
    g.op()->SetGameClear(false, false);
    g.op()->ClickNextButton_SetEnd();
    ASSERT_TRUE(g.reach([this] { return g.inTitleWait(); }, 120));
    EXPECT_FALSE(retry);
    EXPECT_NE(Game::MainGameTestStaticInfo::GetPlayer(), nullptr);
    EXPECT_EQ(g.op()->GetStageListNo(false), 1);
    EXPECT_EQ(g.events(), std::vector<std::string>({"Start Level_1", "Fail Level_1", "Start Level_1",
                                                    "Complete Level_1"}));
}

}  // namespace
