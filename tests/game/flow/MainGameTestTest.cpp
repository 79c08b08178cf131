/*
 * Exercises the script that runs the main game scene: its phases from the first frame to the
 * update loop, the creation and replacement of its operator, the scene lighting, the delayed game
 * over and the button handlers. Tests of the script's first frames use open(), which loads the
 * scene without stepping it; tests that need a waiting operator go on to the title first.
 */
#include "game/flow/MainGameTest.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/flow/GmObjOpe.h"
#include "tests/game/flow/FlowTestWorld.h"

namespace {

using flowtest::GameWorld;
using Game::MainGameTest;

// A destroyed operator can still be found while its destruction is queued, so such operators are
// left out. Each remaining one adds 1 to the sum.
int liveOperators(eng::World& world) {
    int n = 0;
    for (Game::GmOperator* op : world.findAll<Game::GmOperator>(true)) n += !op->isDestroyQueued();
    return n;
}

class MainGameTestTest : public ::testing::Test {
protected:
    // No frame is stepped here, so callers can see the script before its first frame.
    MainGameTest* open() {
        EXPECT_NE(g.world.sceneLoader().loadNow("MainGame", eng::LoadMode::Single), nullptr);
        return g.script();
    }
    GameWorld g;
};

TEST_F(MainGameTestTest, FirstFrameFindsTheSceneAndFadesIntoUpdate) {
    MainGameTest* script = open();
    ASSERT_NE(script, nullptr);
    script->Initialize();  // before the first frame: nothing
    EXPECT_EQ(script->m_MenuPhase, MainGameTest::MenuPhase::None);
    EXPECT_EQ(liveOperators(g.world), 0);

    g.world.step();
    EXPECT_NE(script->m_AppCanvas, nullptr);
    EXPECT_NE(script->m_Root, nullptr);
    ASSERT_NE(script->m_Light, nullptr);
    // The start colour is captured from the light in the first frame; the lighting calls later
    // return to it.
    EXPECT_EQ(script->m_StLightColor, script->m_Light->color());
    EXPECT_EQ(g.world.renderSettings().skyTint, script->SkyBoxColor);
    // Start moves on at once: the canvas is active.
    EXPECT_EQ(script->m_MenuPhase, MainGameTest::MenuPhase::FadeInSet);
    EXPECT_EQ(liveOperators(g.world), 1);

    // The capture has to begin before these two frames, because the fade ends and logs its line
    // within them. A count of 1 means it ended just once.
    eng::LogCapture log;
    g.world.stepFrames(2);
    EXPECT_EQ(script->m_MenuPhase, MainGameTest::MenuPhase::Update);
    EXPECT_EQ(log.count("FadeInEnd"), 1);
}

TEST_F(MainGameTestTest, InitializeAgainLeavesExactlyOneFreshOperator) {
    g.openMainGameToTitle();
    MainGameTest* script = g.script();
    Game::GmOperator* first = g.op();
    ASSERT_EQ(script->m_Ope, first);

    // With no frame between the calls, the second has to replace the operator made by the first,
    // and not only the one that was at the title.
    script->Initialize();
    script->Initialize();
    EXPECT_EQ(liveOperators(g.world), 1);
    EXPECT_EQ(script->m_MenuPhase, MainGameTest::MenuPhase::Start);
    g.world.step();
    EXPECT_EQ(liveOperators(g.world), 1);
    Game::GmOperator* fresh = g.op();
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(fresh, script->m_Ope.get());

    // The fresh operator runs its own chain to the title; the replaced ones left nothing
    // running behind them (one object operator, one stage builder's worth of helpers).
    ASSERT_TRUE(g.reach([this] { return g.inTitleWait(); }, 120));
    EXPECT_EQ(g.op(), fresh);
    EXPECT_EQ(g.overlayCount(), 1);
    EXPECT_EQ(g.world.findAll<Game::GmObjOpe>(true).size(), 1u);
    g.tap();
    ASSERT_TRUE(g.reach([&] { return fresh->m_IsGame; }, 600));
    // A replaced operator that was still running could report a start of its own; a single Start
    // event rules that out.
    EXPECT_EQ(g.events(), std::vector<std::string>({"Start Level_1"}));
}

TEST_F(MainGameTestTest, LightingDarkensAndRestoresTheCapturedColours) {
    MainGameTest* script = open();
    g.world.step();
    const eng::Color light = script->m_StLightColor;
    const eng::Color sky = script->SkyBoxColor;
    auto& render = g.world.renderSettings();

    // Full darkening turns the light black, lowers the ambient light to 0.6 and halves the sky
    // tint's red, green and blue, but keeps its alpha.
    script->SetLightCol(true);
    EXPECT_EQ(script->m_Light->color(), eng::Color(0, 0, 0, 1));
    EXPECT_EQ(render.ambientLight, eng::Color::white() * 0.6f);
    EXPECT_EQ(render.skyTint, eng::Color(sky.r * 0.5f, sky.g * 0.5f, sky.b * 0.5f, sky.a));
    script->SetLightCol(false);
    EXPECT_EQ(script->m_Light->color(), light);
    EXPECT_EQ(render.ambientLight, eng::Color::white());
    EXPECT_EQ(render.skyTint, sky);

    // The second rank is milder: the light keeps its captured colour and the ambient light only
    // drops to 0.7.
    script->SetLightColRank2(true);
    EXPECT_EQ(script->m_Light->color(), light);
    EXPECT_EQ(render.ambientLight, eng::Color::white() * 0.7f);
    EXPECT_EQ(render.skyTint.a, sky.a);
    script->SetLightColRank2(false);
    EXPECT_EQ(render.ambientLight, eng::Color::white());
    EXPECT_EQ(render.skyTint, sky);
}

TEST_F(MainGameTestTest, GameOverLeavesForTheTitleAfterItsDelay) {
    g.openMainGameToTitle();
    MainGameTest* script = g.script();
    ASSERT_EQ(g.overlayCount(), 1);
    script->SetGameOver(2);
    // Two seconds are 120 frames: the phase holds through frame 119 and changes in the next one.
    g.world.stepFrames(119);
    EXPECT_EQ(script->m_MenuPhase, MainGameTest::MenuPhase::GameOver);
    g.world.step();
    EXPECT_EQ(script->m_MenuPhase, MainGameTest::MenuPhase::None);
    // On the way back the operator hides and unloads the overlay.
    ASSERT_TRUE(g.reach([this] { return g.overlayCount() == 0; }, 10));
    EXPECT_FALSE(g.op()->m_IsTitleSceneActive);
}

TEST_F(MainGameTestTest, ButtonsReachTheOperator) {
    g.openMainGameToTitle();
    MainGameTest* script = g.script();
    script->OnClick_Button_Game_Start();
    EXPECT_TRUE(script->m_IsGameStart);
    EXPECT_EQ(script->m_SelectNo, MainGameTest::SelectNo::GameStart);
    // The two debug buttons are checked on the operator's flag, which shows that the script passes
    // the clicks on.
    script->OnClick_Button_DebugButtonOnOff();
    EXPECT_TRUE(g.op()->m_IsDebugProc);
    script->OnClick_Button_Debug_GameEnd();
    EXPECT_FALSE(g.op()->m_IsDebugProc);

    g.tap();
    ASSERT_TRUE(g.reach([this] { return g.op()->m_IsGame; }, 600));
    // The end button acts on a waiting result, so play is started and lost first. The click then
    // uses up the operator's end wait.
    g.op()->SetGameOver();
    script->OnClick_Button_End();
    EXPECT_FALSE(g.op()->m_IsEndWait);
}

}  // namespace
