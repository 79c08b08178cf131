/*
 * Drives the play HUD through its public calls and checks what a player would see: labels, result
 * panel, flying icons, present slots, gauges and start backdrop. Each fixture test takes the HUD
 * from a running game world, calls it, steps frames and reads the scene objects back. Many
 * animations are checked by elapsed time, so the waits in a test add up and depend on their order.
 * ProcGameStart comes before the pickup tests launch icons, and the result and reset tests first
 * bring the HUD into a used state so that hiding and restoring have something to undo.
 */
#include "game/hud/GmCanvasOpe.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiRect.h"
#include "game/hud/CmnCoinAddAnim.h"
#include "game/hud/GmFlowerGaugeCtrl2.h"
#include "game/hud/GmGoalHeartGaugeCtrl.h"
#include "game/hud/GmPresentIconCtrl.h"
#include "tests/game/hud/HudTestWorld.h"

namespace {

using Game::GmCanvasOpe;
using TextNo = GmCanvasOpe::TextNo;
using ImageNo = GmCanvasOpe::ImageNo;
using GoNo = GmCanvasOpe::GoNo;

class GmCanvasOpeTest : public hudtest::HudTest {};

TEST_F(GmCanvasOpeTest, SetUpFindsTheHudAndHidesEverythingUntilPlay) {
    GmCanvasOpe* h = hud();
    ASSERT_EQ(h->GetTextsList().size(), 4u);
    for (const auto& t : h->GetTextsList()) EXPECT_TRUE(t);
    ASSERT_EQ(h->GetImagesList().size(), 6u);
    // The images are switched off by their component, while the bouquet objects checked below stay
    // active. Enabling the image is then enough to show a label, with no parent object left to
    // switch on.
    for (const auto& image : h->GetImagesList()) {
        ASSERT_TRUE(image);
        EXPECT_FALSE(image->enabled());
    }
    for (int no = int(ImageNo::Bouquet_Small); no <= int(ImageNo::Bouquet_Huge); ++no)
        EXPECT_TRUE(h->GetImage(ImageNo(no))->object().activeSelf());
    ASSERT_EQ(h->GetFlowerTexList().size(), 4u);
    for (const auto& sprite : h->GetFlowerTexList()) EXPECT_TRUE(sprite);
    for (int i = 0; i < 5; ++i) ASSERT_NE(h->GetPresentIconCtrl(i), nullptr);
    // Index 5 is one past the last slot and must give null, which is how a sixth present ends up
    // without an icon.
    EXPECT_EQ(h->GetPresentIconCtrl(5), nullptr);
    EXPECT_FALSE(h->GetGo(GoNo::StageProgress)->activeSelf());
    EXPECT_FALSE(h->GetFlowerGaugeCtrl2()->object().activeSelf());
    EXPECT_FALSE(h->GetFlowerGaugeModelCtrl()->object().activeSelf());
    EXPECT_FALSE(h->GetGoalHeartGaugeCtrl()->object().activeSelf());
    EXPECT_FALSE(h->GetBlackBG()->activeSelf());
    EXPECT_EQ(h->GetAngerPool().size(), std::size_t(GmCanvasOpe::PoolSize));
    EXPECT_EQ(h->GetFlyingIconCount(), 0);
}

// One result screen to check. The level and grade strings are the exact expected texts, line
// breaks included, and both are empty when the debug text is off.
struct ResultCase {
    const char* name;
    int stageNo;  // 1-based
    bool debugText;
    bool clear;
    const char* level;
    const char* grade;
};

class GmCanvasOpeResultTest : public hudtest::HudTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(GmCanvasOpeResultTest, ResultScreenTexts) {
    const ResultCase& c = GetParam();
    // The stored stage number counts from 0, so case 7 stores 6 and the panel must show "07". Both
    // values are set before the update call, which builds the texts from them.
    AppCommon::m_StageNo = c.stageNo - 1;
    AppCommon::DebugIsResultTextOn = c.debugText;
    GmCanvasOpe* h = hud();
    // The false passed for a game over leaves the BlackBG image off, as checked further down. With
    // true that image comes on too, which the test of leaving the result relies on.
    if (c.clear)
        h->GmClearUIUpdate();
    else
        h->SetGameOverUIUpdate(false);
    EXPECT_TRUE(h->GetClearObj()->activeSelf());
    EXPECT_EQ(h->GetBlackBG()->activeSelf(), !c.clear) << "only the game over dims the stage";
    EXPECT_EQ(h->GetText(TextNo::Clear_LevelNum)->text(), c.level);
    EXPECT_EQ(h->GetText(TextNo::Clear_TitleGrade)->text(), c.grade);
    // The title's wording is checked only for being empty when the texts are off; with them on,
    // just its colour and shadow are tested.
    if (!c.debugText) {
        EXPECT_EQ(h->GetText(TextNo::Clear_Title)->text(), "");
    }
    for (TextNo no : {TextNo::Clear_Title, TextNo::Clear_LevelNum, TextNo::Clear_TitleGrade}) {
        eng::Text* text = h->GetText(no);
        if (c.debugText) {
            EXPECT_EQ(text->color(), eng::Color::white());
        }
        // The shadow has to follow the setting as well as the text does, in both directions.
        EXPECT_EQ(text->object().getComponent<eng::Shadow>()->enabled(), c.debugText);
    }
    // The tap object stays active in both modes, because the player must be able to leave the
    // result even when its label and plate are hidden.
    eng::SceneObject* tap = h->GetGo(GoNo::ClearResetBtn);
    EXPECT_TRUE(tap->activeSelf());
    EXPECT_EQ(tap->getComponentInChildren<eng::Text>(true)->enabled(), c.debugText);
    EXPECT_EQ(tap->find("Plate")->activeSelf(), c.debugText) << "TAP TO CONTINUE stands on its plate";
    EXPECT_FALSE(h->GetImage(ImageNo::BlackBG)->enabled());
    // The panel's picture tells the result without words.
    EXPECT_EQ(h->GetClearObj()->find("Image_Clear")->activeSelf(), c.clear);
    EXPECT_EQ(h->GetClearObj()->find("Image_Failed")->activeSelf(), !c.clear);
    EXPECT_FALSE(h->GetFlowerGaugeCtrl2()->object().activeSelf());
    EXPECT_FALSE(h->GetGoalHeartGaugeCtrl()->object().activeSelf()) << "no heart was counted: no goal";
    // The texts stand on plates when they show; the collected line always does.
    EXPECT_EQ(h->GetClearObj()->find("Plate_Level")->activeSelf(), c.debugText);
    EXPECT_EQ(h->GetClearObj()->find("Plate_Grade")->activeSelf(), c.debugText);
    ASSERT_NE(h->GetResultSummaryText(), nullptr);
    EXPECT_TRUE(h->GetResultSummaryText()->object().activeInHierarchy());
    // Nothing was picked up in this test, so the line shows its zero form: the plural for 0
    // flowers, and words in place of present counts.
    EXPECT_EQ(h->GetResultSummaryText()->text(), "0 FLOWERS   NO PRESENTS");
}

// Stage 7 and stage 3 cover the leading zero and stage 12 a number that needs none. The case name
// becomes part of the test name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GmCanvasOpeResultTest,
    ::testing::Values(ResultCase{"ClearStage7DebugOn", 7, true, true, "07\n", "\nCOMPLETE!"},
                      ResultCase{"ClearStage12DebugOn", 12, true, true, "12\n", "\nCOMPLETE!"},
                      ResultCase{"ClearDebugOff", 7, false, true, "", ""},
                      ResultCase{"GameOverStage3DebugOn", 3, true, false, "03\n", "\nFAILED"},
                      ResultCase{"GameOverDebugOff", 3, false, false, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GmCanvasOpeTest, LeavingTheResultHidesPanelAndDimmingTogether) {
    GmCanvasOpe* h = hud();
    // Passing true brings up the BlackBG image besides the dimming object, so there are three
    // things for the next call to hide.
    h->SetGameOverUIUpdate(true);
    EXPECT_TRUE(h->GetImage(ImageNo::BlackBG)->enabled());
    h->SetClearAndGameOverUI(false, false);
    EXPECT_FALSE(h->GetClearObj()->activeSelf());
    EXPECT_FALSE(h->GetBlackBG()->activeSelf());
    EXPECT_FALSE(h->GetImage(ImageNo::BlackBG)->enabled());
}

TEST_F(GmCanvasOpeTest, TwoBouquetLabelAnimationsOverlap) {
    GmCanvasOpe* h = hud();
    eng::Image* small = h->GetImage(ImageNo::Bouquet_Small);
    eng::Image* middle = h->GetImage(ImageNo::Bouquet_Middle);
    h->SetBouquetImage(0);
    EXPECT_TRUE(small->enabled());
    EXPECT_EQ(small->object().localScale(), eng::Vec3(0, 0, 0));
    // In frames at 60 a second, the second label starts at 18 and one step leads to 19. The next
    // wait of 40 frames ends at 59, the last frame with the first label shown, and it is gone at
    // 60. The second then goes 18 frames later, at 78.
    seconds(0.3f);
    h->SetBouquetImage(1);
    g.world.step();
    EXPECT_TRUE(small->enabled());
    EXPECT_TRUE(middle->enabled());
    EXPECT_GT(small->object().localScale().x, 0.5f) << "the first keeps growing";
    // The first goes 1.0 s after its start, the second 0.3 s later.
    seconds(0.7f - 2.f / 60.f);
    EXPECT_TRUE(small->enabled());
    g.world.step();
    EXPECT_FALSE(small->enabled());
    EXPECT_TRUE(middle->enabled());
    EXPECT_NEAR(small->object().localScale().x, 1.f, 1e-4);
    seconds(0.3f);
    EXPECT_FALSE(middle->enabled());
}

TEST_F(GmCanvasOpeTest, APickupLaunchesOneIconAndAnExhaustedPoolSkipsItButTheGaugeStillMoves) {
    GmCanvasOpe* h = hud();
    h->ProcGameStart();
    h->AngerAnimSetUp(0, 0);
    EXPECT_EQ(h->GetFlyingIconCount(), 1);
    // One icon is already in flight, so these calls outnumber the free ones by 11. The surplus
    // must neither grow the pool nor take over an icon that is still flying.
    for (int i = 0; i < GmCanvasOpe::PoolSize + 10; ++i) h->AngerAnimSetUp(i % 2, 1);
    EXPECT_EQ(h->GetFlyingIconCount(), GmCanvasOpe::PoolSize) << "all 200 in flight, the rest skipped";
    // Three of four flowers belong to the first segment and one to the second, which gives the
    // widths 0.75 and 0.25 of the gauge. The quarter second lets the segments reach them.
    h->SetFlowerGauge(4, {3, 1, 0, 0});
    seconds(0.25f);
    Game::GmFlowerGaugeCtrl2* gauge = h->GetFlowerGaugeCtrl2();
    EXPECT_NEAR(gauge->GetSegmentWidth(0), 0.75f * Game::GmFlowerGaugeCtrl2::GaugeWidth, 1e-3);
    EXPECT_NEAR(gauge->GetSegmentWidth(1), 0.25f * Game::GmFlowerGaugeCtrl2::GaugeWidth, 1e-3);
    // Every icon lands within 1.3 s (delay up to 0.49 s, growth and flight 0.4 s each) and is
    // free again.
    seconds(1.1f);
    EXPECT_EQ(h->GetFlyingIconCount(), 0);
    // A new launch after the pool was exhausted shows that landed icons can be used again.
    h->AngerAnimSetUp(0, 2);
    EXPECT_EQ(h->GetFlyingIconCount(), 1);
}

TEST_F(GmCanvasOpeTest, FlyingIconsWearTheFlowersIconAndAimAtItsSegment) {
    GmCanvasOpe* h = hud();
    h->ProcGameStart();
    h->SetFlowerGauge(2, {1, 1, 0, 0});
    seconds(0.25f);
    // The two arguments are separate choices: 1 is the gauge segment to fly to and 3 the flower
    // whose picture the icon wears. Different values here would expose a mix-up.
    h->AngerAnimSetUp(1, 3);
    // The expected target is read with no frame stepped since the launch, so the gauge cannot have
    // moved in between. The 0.2 is the depth offset from the segment's icon position.
    const eng::Vec3 target = h->GetFlowerGaugeCtrl2()->GetIconPos(1) + eng::Vec3(0, 0, 0.2f);
    int seen = 0;
    for (const auto& icon : h->GetAngerPool()) {
        if (!icon->object().activeSelf()) continue;
        ++seen;
        auto* renderer = icon->object().child(0)->getComponent<eng::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->material()->mainTexture, h->GetFlowerTexList()[3]->texture);
        EXPECT_NEAR(glm::length(icon->m_TargetPos - target), 0.f, 1e-4);
        EXPECT_TRUE(icon->GetIsFirst());
        EXPECT_TRUE(icon->GetIsVibe()) << "the one icon of a pickup carries its vibration";
        EXPECT_EQ(icon->GetSetMoney(), 0);
    }
    EXPECT_EQ(seen, 1);
}

TEST_F(GmCanvasOpeTest, EachStageBuildsItsOwnPoolAndFreesThePreviousOne) {
    GmCanvasOpe* h = hud();
    // The Ref turns null once its object is destroyed, which a plain pointer could not show. The
    // parent is taken now, while the old icon still exists.
    eng::Ref<Game::CmnCoinAddAnim> old = h->GetAngerPool().front();
    eng::SceneObject* root = old->object().parent();
    ASSERT_NE(root, nullptr);
    const int before = hudtest::countObjects(*root);
    h->CanvasResorceLoad();
    // The check follows a full frame, so that destruction put off to the end of a frame has taken
    // place. Otherwise the old and new icons could be counted together.
    g.world.step();
    EXPECT_FALSE(old) << "the previous pool is destroyed";
    EXPECT_EQ(h->GetAngerPool().size(), std::size_t(GmCanvasOpe::PoolSize));
    // An equal object count under the parent shows that the new pool replaced the old one and did
    // not pile up beside it.
    EXPECT_EQ(hudtest::countObjects(*root), before);
}

TEST_F(GmCanvasOpeTest, PresentsFillTheFiveSlotsAndASixthGoesWithoutAnIcon) {
    GmCanvasOpe* h = hud();
    // Even numbers are plus presents and odd ones minus, so the five slots show both kinds. The
    // sixth call, with i = 5, has no slot and must simply pass.
    for (int i = 0; i < 6; ++i) h->SetPresentIcon(i, i % 3, i % 2 == 0);
    seconds(0.3f);
    for (int i = 0; i < 5; ++i) {
        Game::GmPresentIconCtrl* slot = h->GetPresentIconCtrl(i);
        EXPECT_EQ(slot->object().localScale(), eng::Vec3(1, 1, 1)) << "slot " << i;
        EXPECT_EQ(slot->m_IsPlus, i % 2 == 0);
    }
    // The goal sends every present to the heart gauge, the sixth included.
    for (int i = 0; i < 6; ++i) h->SetMovePresentIcon(i);
    const eng::Vec3 heart = h->GetGoalHeartGaugeCtrl()->object().position();
    // One frame before the end the arc is all but down on the gauge.
    seconds(0.3f - 2.f / 60.f);
    for (int i = 0; i < 5; ++i) {
        Game::GmPresentIconCtrl* slot = h->GetPresentIconCtrl(i);
        // Each slot has a separate item for plus and minus, and the one that matches the present
        // is the one that travels.
        eng::SceneObject* item = i % 2 == 0 ? slot->m_PlusItem.get() : slot->m_MinusItem.get();
        const eng::Vec3 p = item->position();
        EXPECT_NEAR(p.x, heart.x, 0.1f);
        // The path rises above the heart by a sine arc 1.5 high. At 17/18 of the way that is 1.5
        // times sin(170 degrees), about 0.26, so the item is nearly down but not yet on the gauge.
        EXPECT_NEAR(p.y, heart.y + std::sin(3.14159265f * 17.f / 18.f) * 1.5f, 0.1f);
    }
    seconds(0.05f);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(h->GetPresentIconCtrl(i)->object().localScale(), eng::Vec3(0, 0, 0));
}

// The text is built by a static function, so no world is needed. A side with no presents is left
// out, both at zero turn into words, and exactly one flower takes the singular.
TEST(GmCanvasOpeSummaryTest, TheCollectedLineNamesFlowersAndPresents) {
    EXPECT_EQ(GmCanvasOpe::ResultSummaryText(152, 2, 1), "152 FLOWERS   PRESENTS +2 -1");
    EXPECT_EQ(GmCanvasOpe::ResultSummaryText(60, 3, 0), "60 FLOWERS   PRESENTS +3");
    EXPECT_EQ(GmCanvasOpe::ResultSummaryText(9, 0, 2), "9 FLOWERS   PRESENTS -2");
    EXPECT_EQ(GmCanvasOpe::ResultSummaryText(1, 0, 0), "1 FLOWER   NO PRESENTS");
}

// The clear and the failed screens keep the final heart percentage, lower down, below the
// result's picture; leaving the result puts the gauge back, hidden, for the next goal.
TEST_F(GmCanvasOpeTest, TheResultScreensKeepTheFinalHeartPercentage) {
    GmCanvasOpe* h = hud();
    Game::GmGoalHeartGaugeCtrl* heart = h->GetGoalHeartGaugeCtrl();
    eng::UiRect* rect = heart->object().getComponent<eng::UiRect>();
    // The gauge's place at the goal is kept before the first result moves it, and both passes must
    // return to it.
    const eng::Vec2 atGoal = rect->anchoredPosition();
    for (bool clear : {true, false}) {
        SCOPED_TRACE(clear ? "clear" : "failed");
        // The percentage is set in two steps, 78 and then 88, and each wait is longer than the
        // time passed with the call. The result must keep the last value, not the first.
        h->SetHeartPersentText(78, 0.5f, 0.78f, false);
        seconds(0.7f);
        h->SetHeartPersentText(88, 0.2f, 0.88f, true);
        seconds(0.5f);
        if (clear)
            h->GmClearUIUpdate();
        else
            h->SetGameOverUIUpdate(true);
        g.world.step();
        EXPECT_TRUE(heart->object().activeInHierarchy());
        EXPECT_EQ(heart->m_Text->text(), "88%");
        EXPECT_EQ(rect->anchoredPosition().y, GmCanvasOpe::ResultHeartGaugeY);
        h->SetClearAndGameOverUI(false, false);
        EXPECT_FALSE(heart->object().activeSelf());
        EXPECT_EQ(rect->anchoredPosition(), atGoal);
        // The second pass uses the same gauge, so it is reset here to keep the 88 of this pass
        // from carrying over.
        heart->ProcReset();
    }
}

TEST_F(GmCanvasOpeTest, ResetHidesEverythingAndSetsTheGaugesUpForTheNextStage) {
    // The HUD is brought into a used state first: gauges filled, an icon launched, a present
    // shown, the heart counted and the result open. Each hidden or zero value checked after the
    // reset was therefore changed beforehand or has something to undo.
    GmCanvasOpe* h = hud();
    h->ProcGameStart();
    h->SetFlowerGaugeModelActive(true);
    h->SetFlowerGauge(3, {2, 1, 0, 0});
    h->AngerAnimSetUp(0, 0);
    h->SetPresentIcon(0, 1, true);
    h->SetHeartPersentText(50, 0.5f, 0.5f, true);
    seconds(0.6f);
    h->GmClearUIUpdate();
    h->AllResetUI();
    EXPECT_FALSE(h->GetClearObj()->activeSelf());
    EXPECT_FALSE(h->GetGo(GoNo::ClearResetBtn)->activeSelf());
    EXPECT_FALSE(h->GetGoalHeartGaugeCtrl()->object().activeSelf());
    // An icon can take up to 1.3 s to land and only 0.6 s have passed, so the reset has to free it
    // in mid-flight.
    EXPECT_EQ(h->GetFlyingIconCount(), 0);
    EXPECT_EQ(h->GetPresentIconCtrl(0)->object().localScale(), eng::Vec3(0, 0, 0));
    EXPECT_EQ(h->GetFlowerGaugeCtrl2()->GetSegmentWidth(0), 0.f);
    // The recipe is shown again at once when the start effect asks for it.
    h->SetFlowerGaugeModelActive(true);
    // No frame is stepped after the call, so the recipe must get its width at once and not by an
    // animation.
    EXPECT_GT(h->GetFlowerGaugeModelCtrl()->GetSegmentWidth(0), 0.f);
}

TEST_F(GmCanvasOpeTest, TheStartBackdropComesOnOpaqueAndGoes) {
    GmCanvasOpe* h = hud();
    eng::Image* back = h->StEff_GetStBouquetBG();
    ASSERT_NE(back, nullptr);
    // A faded backdrop is set up on purpose. If switching it on only enabled the image, it would
    // come back at 0.2 and let the stage show through.
    back->setAlpha(0.2f);
    h->StEff_SetStBouquetBG(true);
    EXPECT_TRUE(back->enabled());
    EXPECT_EQ(back->color().a, 1.f);
    h->StEff_SetStBouquetBG(false);
    EXPECT_FALSE(back->enabled());
}

}  // namespace
