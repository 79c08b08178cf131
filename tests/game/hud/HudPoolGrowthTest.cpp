// Fifty attempts of stage 1 played headless through the real game flow (tap, start effect,
// a few seconds of running with pickups, a fall, the result tap): the HUD's pool is rebuilt
// for each, and the HUD holds as many objects after the fiftieth as after the first, with no
// flying icon of an earlier pool left anywhere in the world. (The course itself is counted
// apart: its gates draw their presents at random, so its size varies a little per build.)
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/hud/CmnCoinAddAnim.h"
#include "tests/game/hud/HudTestWorld.h"

namespace {

int hudObjects(Game::GmCanvasOpe& hud) {
    return hudtest::countObjects(*hud.GetAppCanvasTransform()) + hudtest::countObjects(*hud.m_BGCameraCanvas->parent());
}

TEST(HudPoolGrowthTest, FiftyStagesLeaveTheHudAsLargeAsOne) {
    flowtest::GameWorld g;
    Game::GameParticleGenerator::Setup(g.world.resources());
    g.openMainGameToTitle();
    int afterFirst = 0;
    for (int attempt = 1; attempt <= 50; ++attempt) {
        SCOPED_TRACE(attempt);
        g.tap();
        ASSERT_TRUE(g.reach([&] { return g.op()->m_IsGame; }, 600));
        g.world.stepFrames(150);  // pickups fly icons
        Game::MainGameTestStaticInfo::SetGameOver();
        ASSERT_TRUE(g.reach([&] { return g.op()->m_IsEndWait; }, 60));
        g.world.stepFrames(2);
        g.op()->ClickNextButton_SetEnd();
        ASSERT_TRUE(g.reach([&] { return g.inTitleWait(); }, 600));
        g.world.stepFrames(2);
        Game::GmCanvasOpe* hud = Game::MainGameTestStaticInfo::GetCanvasOpe();
        ASSERT_EQ(hud->GetAngerPool().size(), std::size_t(Game::GmCanvasOpe::PoolSize));
        ASSERT_EQ(g.world.findAll<Game::CmnCoinAddAnim>(true).size(), std::size_t(Game::GmCanvasOpe::PoolSize));
        if (attempt == 1) afterFirst = hudObjects(*hud);
        EXPECT_EQ(hudObjects(*hud), afterFirst);
    }
}

}  // namespace
