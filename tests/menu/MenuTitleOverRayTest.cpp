/*
 * Checks the title overlay's stage number text and when a tap may end the title. The static text
 * helper is tested on its own. The other tests open the main game to its title wait in a flow test
 * world, change the state behind the overlay, then read back what it shows. That state is static
 * and outlives a world, so the stage test resets it at the end.
 */
#include "menu/MenuTitleOverRay.h"

#include <gtest/gtest.h>

#include "app/LuTransitionSys.h"
#include "tests/game/flow/FlowTestWorld.h"

namespace {

TEST(MenuTitleOverRayTest, StageNumberHasAtLeastTwoDigits) {
    struct Case {
        int stageNo;
        const char* shown;
    };
    for (Case c : {Case{1, "01"}, Case{7, "07"}, Case{12, "12"}, Case{99, "99"}, Case{100, "100"}})
        EXPECT_EQ(MenuTitleOverRay::StageNoText(c.stageNo), c.shown);
}

// Holds a transition open for ten frames.
struct Holder : eng::BehaviourOf<Holder> {
    void onCreate() override { registerRoutine("Hold", &Holder::Hold); }
    eng::Routine Hold() { co_await eng::waitFrames(10); }
};

TEST(MenuTitleOverRayTest, TapEndsTheTitleOnlyWhileNoTransitionRuns) {
    flowtest::GameWorld g;
    g.openMainGameToTitle();
    auto* holder = g.world.createObject("Holder")->addComponent<Holder>();
    // The 0.4 s transition waits on the holder's ten-frame routine, so it is still running when
    // the tap below arrives.
    LuTransitionSys::SetTransition(0.4f, holder, "Hold", false);
    ASSERT_FALSE(LuTransitionSys::IsTransitionEnd());
    g.tap();
    EXPECT_TRUE(g.inTitleWait());

    ASSERT_TRUE(g.reach([] { return LuTransitionSys::IsTransitionEnd(); }, 20));
    // Once it is over, a fresh touch ends the title.
    g.world.input().fingerDown(0, {10, 10});
    g.world.step();
    EXPECT_FALSE(g.op()->m_IsTitleSceneActive);
    EXPECT_FALSE(g.overlayShown());
}

TEST(MenuTitleOverRayTest, ShowingTheOverlayAgainRewritesTheStageNumber) {
    flowtest::GameWorld g;
    g.openMainGameToTitle();
    EXPECT_EQ(g.overlayStageText(), "01");
    // The shown number is one above the stored one: 11 reads as "12".
    AppCommon::m_StageNo = 11;
    g.op()->SetReturnScene(false);
    g.op()->SetReturnScene(true);
    EXPECT_EQ(g.overlayStageText(), "12");
    flowtest::resetAppState();
}

}  // namespace
