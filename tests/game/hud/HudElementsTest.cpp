// The HUD's elements on the shipped "MainGame" HUD: flower gauges, flying icons, heart gauge,
// grade display and the text counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/World.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "game/hud/CmnCoinAddAnim.h"
#include "game/hud/CmnTextTargetValueCountUD.h"
#include "game/hud/GameStageProgressCtrl.h"
#include "game/hud/GameUIGradeCtrl.h"
#include "engine/ui/UiRect.h"
#include "game/hud/GmFlowerGaugeCtrl.h"
#include "game/hud/GmFlowerGaugeCtrl2.h"
#include "game/hud/GmFlowerGaugeCtrl3.h"
#include "game/hud/GmGoalHeartGaugeCtrl.h"
#include "game/player/GameRainbowCtrl.h"
#include "tests/game/hud/HudTestWorld.h"

namespace {

using Game::FlowerColor;
using Game::FlowerData;
using Game::FlowerId;
using Game::GmFlowerGaugeCtrl2;
using Counts = std::array<int, 4>;
// Full width of the bar. Segment widths are checked as a share of it, so half the flowers means
// 0.5 * W.
constexpr float W = GmFlowerGaugeCtrl2::GaugeWidth;
constexpr float Frame = 1.f / 60.f;

// The amounts 5, 3 and 2 add up to 10, giving shares of 0.5, 0.3 and 0.2. The position in this
// list is also the index of the segment, the icon and the picked count, so its order matters to
// every test that uses it.
std::vector<FlowerData> recipe532() {
    return {FlowerData(FlowerId::Dahlia_Red, 5, FlowerColor::Red), FlowerData(FlowerId::Dahlia_Pink, 3, FlowerColor::Blue),
            FlowerData(FlowerId::Dahlia_Yellow, 2, FlowerColor::Orange)};
}

// One row of the score table. The counts in picked follow the recipe's order, and total is their
// sum, which has to be kept in step by hand when a row changes.
struct PerfectCase {
    const char* name;
    Counts picked;
    int total;
    float score;
};

class PerfectScoreTest : public ::testing::TestWithParam<PerfectCase> {};

TEST_P(PerfectScoreTest, ScoresTheMixAgainstTheRecipe) {
    const PerfectCase& c = GetParam();
    // The total goes in before the counts, the reverse of the order in the struct. The tolerance
    // is there because thirds have no exact float value.
    EXPECT_NEAR(GmFlowerGaugeCtrl2::PerfectScore(recipe532(), c.total, c.picked), c.score, 1e-3);
}

// 10, 6 and 4 of 20 are exactly 0.5, 0.3 and 0.2 and score 1. With 50, 31 and 19 of 100 the first
// share is exact and counts 1, while the other two are 0.01 off and count 0.8 each, so the mean is
// about 0.867. The row's name becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PerfectScoreTest,
                         ::testing::Values(PerfectCase{"Nothing", {0, 0, 0, 0}, 0, 0},
                                           PerfectCase{"Picked521", {5, 2, 1, 0}, 8, 1.f / 3},
                                           PerfectCase{"Picked1073", {10, 7, 3, 0}, 20, 2.f / 3},
                                           PerfectCase{"Picked1064", {10, 6, 4, 0}, 20, 1},
                                           PerfectCase{"WithinSevenPercent", {50, 31, 19, 0}, 100, (1 + 0.8f + 0.8f) / 3}),
                         [](const auto& info) { return std::string(info.param.name); });

class HudElementsTest : public hudtest::HudTest {
protected:
    // Both gauges are of the same class. This one is set up with false and then fed picked counts
    // through ProcGauge; model() is set up with true and shows the recipe's own shares without any
    // ProcGauge call.
    GmFlowerGaugeCtrl2* live() { return hud()->GetFlowerGaugeCtrl2(); }
    GmFlowerGaugeCtrl2* model() { return hud()->GetFlowerGaugeModelCtrl(); }
};

TEST_F(HudElementsTest, TheLiveGaugeGrowsToTheSharesAndLightsThePerfectMix) {
    live()->SetInfo(recipe532(), false);
    live()->object().setActive(true);
    ASSERT_NE(live()->GetPerfectEffect(), nullptr);
    // 10, 6 and 4 of 20 match the recipe exactly, so the effect must be on as soon as the call
    // returns, while the bar is still growing.
    live()->ProcGauge(20, {10, 6, 4, 0});
    EXPECT_TRUE(live()->GetPerfectEffect()->activeSelf());
    g.world.stepFrames(5);
    EXPECT_GT(live()->GetSegmentWidth(0), 0.f);
    EXPECT_LT(live()->GetSegmentWidth(0), 0.5f * W);
    // The growth takes 12 steps and the call itself makes the first, so 5 + 12 frames are more
    // than enough to finish it.
    g.world.stepFrames(12);
    EXPECT_NEAR(live()->GetSegmentWidth(0), 0.5f * W, 1e-3);
    EXPECT_NEAR(live()->GetSegmentWidth(1), 0.3f * W, 1e-3);
    EXPECT_NEAR(live()->GetSegmentWidth(2), 0.2f * W, 1e-3);
    EXPECT_EQ(live()->GetSegmentWidth(3), 0.f) << "three kinds leave the fourth segment empty";
    EXPECT_FALSE(live()->IsGaugeMoving());
    // An empty bouquet (every flower lost) empties the bar and puts the effect out.
    live()->ProcGauge(0, {0, 0, 0, 0});
    // The effect goes out within the call, whereas the widths need their 12 steps to shrink to
    // exactly 0.
    EXPECT_FALSE(live()->GetPerfectEffect()->activeSelf());
    g.world.stepFrames(13);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(live()->GetSegmentWidth(k), 0.f);
}

TEST_F(HudElementsTest, ASecondPickupRestartsTheAnimationFromThePartlyGrownWidths) {
    live()->SetInfo(recipe532(), false);
    live()->object().setActive(true);
    // One flower of one kind is a share of 1, so segment 0 heads for the full W and stands at W /
    // 2 after 6 of 12 steps.
    live()->ProcGauge(1, {1, 0, 0, 0});
    g.world.stepFrames(5);  // 6 of 12 steps, the call's own frame included
    const float reached = live()->GetSegmentWidth(0);
    EXPECT_NEAR(reached, W / 2, 1e-2);
    // Both targets are now W / 2. Segment 0 already stands there and must not move; a restart from
    // zero would put it at W / 24. Segment 1 starts from 0 and gets its first twelfth within the
    // call.
    live()->ProcGauge(2, {1, 1, 0, 0});
    EXPECT_NEAR(live()->GetSegmentWidth(0), reached + (W / 2 - reached) * (1.f / 12), 1e-2);
    EXPECT_NEAR(live()->GetSegmentWidth(1), (W / 2) * (1.f / 12), 1e-2);
}

TEST_F(HudElementsTest, TheRecipeGaugeShowsTheSharesAtOnceWithOneIconPerKind) {
    model()->object().setActive(true);
    // No frames are stepped before the checks: in this mode the widths and icons must be right
    // when SetInfo returns.
    model()->SetInfo(recipe532(), true);
    EXPECT_NEAR(model()->GetSegmentWidth(0), 0.5f * W, 1e-3);
    EXPECT_NEAR(model()->GetSegmentWidth(2), 0.2f * W, 1e-3);
    EXPECT_EQ(model()->GetSegmentWidth(3), 0.f);
    ASSERT_EQ(model()->GetAddIconList().size(), 2u) << "Flower_Icon itself and two copies";
    EXPECT_EQ(model()->GetPerfectEffect(), nullptr);
    // The list holds only the copies, so kind k has its icon at index k - 1, while GetIconPos and
    // the texture list are indexed by the kind itself.
    for (int k = 1; k < 3; ++k) {
        eng::SceneObject* icon = model()->GetAddIconList()[std::size_t(k - 1)].get();
        EXPECT_NEAR(icon->position().x, model()->GetIconPos(k).x, 1e-4);
        EXPECT_EQ(icon->getComponent<eng::Image>()->sprite(), hud()->GetFlowerTexList()[std::size_t(k)]);
    }
    // The weak reference is taken before ProcEnd because the list is emptied by it; it turns false
    // once the copy is really destroyed, which is checked after one more frame.
    eng::Ref<eng::SceneObject> copy = model()->GetAddIconList()[0];
    model()->ProcEnd();
    g.world.step();
    EXPECT_FALSE(copy);
    EXPECT_TRUE(model()->GetAddIconList().empty());
}

TEST_F(HudElementsTest, TheFirstGaugeFormMarksEachShareAndSendsUnusedIconsAway) {
    Game::GmFlowerGaugeCtrl* first = hud()->m_FlowerGaugeCtrl.get();
    ASSERT_NE(first, nullptr);
    eng::SceneObject* icon4 = first->object().find("Flower_Icon4");
    // Read before SetInfo, since the check below measures how far the icon was moved and not where
    // it ends up.
    const float x4 = icon4->position().x;
    first->SetInfo(recipe532());
    // The bar runs from -360 to 360 and each icon sits in the middle of its share. The first share
    // covers -360 to 0, so its icon is at -180; the second is 216 wide and starts at 0, so its
    // icon is at 108.
    EXPECT_NEAR(first->object().find("Flower_Icon1")->localPosition().x, -360 + 720 * 0.25f, 1e-3);
    EXPECT_NEAR(first->object().find("Flower_Icon2")->localPosition().x, -360 + 360 + 720 * 0.15f, 1e-3);
    EXPECT_NEAR(first->object().find("Flower_Icon2")->child(0)->getComponent<eng::UiRect>()->size().x, 720 * 0.3f, 1e-3);
    EXPECT_GT(icon4->position().x - x4, 9999.f) << "no fourth kind: out of view";
    EXPECT_EQ(first->m_FlowerIconPosList.size(), 4u);
    first->object().setActive(true);
    first->ProcGauge(2, {1, 1, 0, 0});
    g.world.stepFrames(15);
    EXPECT_NEAR(first->GetSegmentWidth(0), 360, 1e-3);
}

// A flying icon of the pool, launched by hand.
class FlyingIconTest : public HudElementsTest {
protected:
    // Takes the front icon of the pool on each call, so an earlier flight must be over before the
    // next launch. The 0.4 is the growth time in seconds; the flight that follows takes as long
    // again. baseX is the reference point that decides to which side the path bends.
    Game::CmnCoinAddAnim* launch(float delay, const eng::Vec3& from, const eng::Vec3& to, float baseX) {
        Game::CmnCoinAddAnim* icon = hud()->GetAngerPool().front().get();
        icon->object().setActive(true);
        icon->object().setPosition(from);
        icon->SetCoinAnim(delay, 0.4f, to, nullptr, "OnCompleteCoinMove", true, 0, false, baseX);
        return icon;
    }
};

TEST_F(FlyingIconTest, GrowsAfterItsDelayArrivesEightTenthsOfASecondLaterAndFreesItself) {
    for (float delay : {0.f, 0.49f}) {
        SCOPED_TRACE(delay);
        Game::CmnCoinAddAnim* icon = launch(delay, {200, 0, 0}, {201, 1, 0}, 200.5f);
        // The full size has to come from m_StScale, because the launch has already set the
        // object's own scale to zero.
        const eng::Vec3 full = icon->m_StScale;
        EXPECT_EQ(icon->object().localScale(), eng::Vec3(0, 0, 0));
        // Rounds up to whole frames: 0.49 s is 29.4 frames and gives 30. The small subtraction
        // keeps a delay of exactly n frames from becoming n + 1 through float error, and no delay
        // gives 0.
        const int delayFrames = int(std::ceil(delay / Frame - 1e-3f));
        // The frame that finds the delay over grows already (with no delay, the first frame).
        g.world.stepFrames(delayFrames);
        EXPECT_EQ(icon->object().localScale().x, 0.f);
        g.world.step();
        EXPECT_NEAR(icon->object().localScale().x, full.x * Frame / 0.4f, 1e-5f) << "growth starts: one step's worth";
        // Together with the step above this makes 47 frames of growth and flight, one short of the
        // 48 that 0.8 s takes. The 4 frames after it go past the arrival with a little to spare.
        g.world.stepFrames(46);
        EXPECT_TRUE(icon->object().activeSelf()) << "still on its way";
        g.world.stepFrames(4);
        EXPECT_FALSE(icon->object().activeSelf()) << "arrived 0.8 s after growth started";
        EXPECT_NEAR(glm::length(icon->object().position() - eng::Vec3(201, 1, 0)), 0.f, 1e-4);
    }
}

// The HUD asks for an icon with no delay: its very first frame is a growth step, so a frame
// of 1/16 s shows it at 1/16 / 0.4 of its full size.
TEST_F(FlyingIconTest, WithNoDelayItGrowsInItsFirstFrame) {
    Game::CmnCoinAddAnim* icon = launch(0, {200, 0, 0}, {201, 1, 0}, 200.5f);
    const eng::Vec3 full = icon->m_StScale;
    // A single long frame must give 0.0625 / 0.4, or 0.15625, of the full size, so growth follows
    // the elapsed time and not the number of frames.
    g.world.step(1.f / 16.f);
    EXPECT_EQ(icon->GetProc(), Game::CmnCoinAddAnim::Proc::ScaleAdd);
    EXPECT_NEAR(icon->object().localScale().x, full.x * (1.f / 16.f) / 0.4f, 1e-5f);
    EXPECT_NEAR(icon->object().localScale().y, full.y * (1.f / 16.f) / 0.4f, 1e-5f);
}

TEST_F(FlyingIconTest, ArcsToTheSideAwayFromTheReferencePoint) {
    // The first value lies on the target's x and the second left of it, which covers both sides of
    // the choice. The bend must carry the icon beyond the whole span from 200 to 201, not just off
    // the straight line.
    for (float baseX : {201.f, 200.f}) {
        Game::CmnCoinAddAnim* icon = launch(0, {200, 0, 0}, {201, 1, 0}, baseX);
        g.world.stepFrames(26 + 12);  // growth, then half the flight
        // A reference point on or right of the target arcs towards negative x.
        if (baseX >= 201.f)
            EXPECT_LT(icon->object().position().x, 200.f);
        else
            EXPECT_GT(icon->object().position().x, 201.f);
        // Lets the flight end, 58 frames in all against the 48 needed, before the next round
        // launches the same icon again.
        g.world.stepFrames(20);
    }
}

TEST_F(HudElementsTest, TheHeartGaugeCountsAndShimmersAboveOneHundred) {
    struct Case {
        int target;
        float ratio;
        bool isLast;
        const char* text;
        bool rainbow;
    };
    // The rainbow needs both the last update and a value above 100, so 130 without isLast and 100
    // with it must each leave it off.
    for (const Case& c : {Case{130, 1.3f, true, "130%", true}, Case{130, 1.3f, false, "130%", false},
                          Case{100, 1.f, true, "100%", false}, Case{-20, -0.2f, true, "-20%", false}}) {
        SCOPED_TRACE(c.text);
        Game::GmGoalHeartGaugeCtrl* heart = hud()->GetGoalHeartGaugeCtrl();
        // Without the reset the count would go on from the previous case's number and the first
        // step expected below would be wrong.
        heart->ProcReset();
        hud()->SetHeartPersentText(c.target, 0.2f, c.ratio, c.isLast);
        // 0.2 s is 12 steps and the call makes the first. For 130 that is 10.83, shown as 11%;
        // five frames later, at the sixth step, it is 65%.
        EXPECT_EQ(heart->m_Text->text(), std::to_string(int(std::lround(c.target / 12.f))) + "%") << "the first step";
        g.world.stepFrames(5);
        EXPECT_EQ(heart->m_Text->text(), std::to_string(int(std::lround(c.target / 2.f))) + "%") << "half way";
        g.world.stepFrames(6);
        EXPECT_EQ(heart->m_Text->text(), c.text);
        // The text keeps the real number, such as 130% or -20%, while the bar is held between 0
        // and 1.
        EXPECT_EQ(heart->m_Slider->value(), c.ratio > 1 ? 1.f : c.ratio < 0 ? 0.f : c.ratio) << "a full bar, or an empty one";
        EXPECT_EQ(heart->m_RainbowCtrl->object().activeSelf(), c.rainbow);
        if (c.rainbow) {
            EXPECT_TRUE(heart->m_RainbowCtrl->object().getComponent<eng::RawImage>()->enabled());
        }
    }
}

TEST_F(HudElementsTest, EachHeartUpdateCountsOnFromTheShownValueAndEasesTheBar) {
    Game::GmGoalHeartGaugeCtrl* heart = hud()->GetGoalHeartGaugeCtrl();
    hud()->SetHeartPersentText(60, 0.5f, 0.6f, false);
    g.world.stepFrames(30);
    EXPECT_EQ(heart->m_Text->text(), "60%");
    EXPECT_NEAR(heart->m_Slider->value(), 0.6f, 1e-5);
    hud()->SetHeartPersentText(70, 0.2f, 0.7f, true);
    // 60 + 10 / 12 is 60.83 and rounds to 61. A count restarted from 0 would show 70 / 12, rounded
    // to 6.
    EXPECT_EQ(heart->m_Text->text(), "61%") << "60 and a twelfth of the 10 more, not 6";
    EXPECT_NEAR(heart->m_Slider->value(), 0.6f + 0.1f / 12, 1e-4);
    g.world.stepFrames(11);
    EXPECT_EQ(heart->m_Text->text(), "70%");
    heart->ProcReset();
    hud()->SetHeartPersentText(40, 0.5f, 0.4f, true);
    // 0.5 s is 30 steps, so the first one from 0 shows 40 / 30, rounded to 1.
    EXPECT_EQ(heart->m_Text->text(), "1%") << "after a reset the count starts from 0 again";
}

// The goal's sequence of updates (flowers, then presents good and bad, 0.4 s apart as at the
// goal): the number on screen only ever moves towards the newest score, never back to 0.
TEST_F(HudElementsTest, TheHeartTextMovesOnlyTowardsEachNewScore) {
    Game::GmGoalHeartGaugeCtrl* heart = hud()->GetGoalHeartGaugeCtrl();
    heart->ProcReset();
    struct Update {
        int target;
        float time;
    };
    // The step from 88 to 83 is the one that goes down, so both directions of the check below are
    // used.
    const Update updates[] = {{78, 0.5f}, {88, 0.2f}, {83, 0.2f}, {93, 0.2f}};
    int shown = 0;
    for (const Update& u : updates) {
        SCOPED_TRACE(u.target);
        // Comparing addresses marks the last entry as the final update; this works only because u
        // is a reference into the array.
        hud()->SetHeartPersentText(u.target, u.time, u.target / 100.f, &u == &updates[3]);
        const int from = shown;
        // The text is read before each step, so the first pass sees the step made by the call
        // itself. The 6 extra frames let the count settle on its target.
        for (int f = 0; f < int(u.time * 60) + 6; ++f) {
            const std::string text = heart->m_Text->text();
            ASSERT_FALSE(text.empty());
            const int now = std::stoi(text);
            if (u.target >= from)
                EXPECT_GE(now, shown) << "frame " << f << ": " << text;
            else
                EXPECT_LE(now, shown) << "frame " << f << ": " << text;
            // These two bounds catch an overshoot, which the direction check above would let
            // through.
            EXPECT_GE(now, std::min(from, u.target));
            EXPECT_LE(now, std::max(from, u.target));
            shown = now;
            g.world.stepFrames(1);
        }
        EXPECT_EQ(shown, u.target);
    }
}

TEST_F(HudElementsTest, GradeCountsEndOnTheirGrade) {
    Game::GameUIGradeCtrl* grade = hud()->GetUIGradeCtrl();
    struct Case {
        int count;
        Game::GameUIGradeCtrl::GradeNo grade;
        int colour;  // TextColors entry of the number at the end
    };
    using G = Game::GameUIGradeCtrl::GradeNo;
    // The cases run on one grade display and go up and then down again, so a grade or colour left
    // over from PERFECT would show in the last one.
    for (const Case& c : {Case{12, G::GREAT, 1}, Case{40, G::PERFECT, 4}, Case{5, G::GOOD, 0}}) {
        SCOPED_TRACE(c.count);
        hud()->SetProcGoalText(c.count);
        EXPECT_TRUE(grade->m_GradeGroup->activeSelf());
        EXPECT_EQ(grade->m_NumText->text(), "");
        // Allows 1.5 s, then nine frames for each count and 12 to spare; a count of 40 gets 462
        // frames.
        g.world.stepFrames(90 + int(c.count * 9) + 12);
        EXPECT_EQ(grade->m_NumText->text(), std::to_string(c.count));
        EXPECT_EQ(grade->m_NumShasowText->text(), std::to_string(c.count));
        EXPECT_EQ(grade->GetGradeIdx(), int(c.grade));
        EXPECT_EQ(grade->m_NumText->color(), grade->TextColors[std::size_t(c.colour)]);
        // The grade's name is asked for only after the number has come to rest, as a second call
        // of its own.
        hud()->SetProcGoalText2();
        EXPECT_EQ(grade->m_GradeText->text(), std::string(Game::GameUIGradeCtrl::GradeName(c.grade)));
        EXPECT_EQ(grade->m_GradeRainbowCtrl->m_IsAlphaSet, c.grade == G::PERFECT);
        // The group is at 1.5 times its size 18 frames after the second call and back at 1 within
        // the next 70.
        g.world.stepFrames(18);
        EXPECT_NEAR(grade->m_GradeGroup->localScale().x, 1.5f, 1e-3);
        g.world.stepFrames(70);
        EXPECT_NEAR(grade->m_GradeGroup->localScale().x, 1.f, 1e-3);
        grade->ProcReset();
        EXPECT_FALSE(grade->m_GradeGroup->activeSelf());
        // Hiding the group is ProcReset's work, but the rainbow is ended separately so that it
        // does not run on into the next case.
        if (grade->m_GradeRainbowCtrl) grade->m_GradeRainbowCtrl->SetProcEnd();
    }
}

TEST(GameUIGradeCtrlTest, TheGradeNeverStepsPastItsThresholds) {
    using G = Game::GameUIGradeCtrl::GradeNo;
    // Thresholds lie at 10, 15, 20, 30 and 40, and each belongs to the higher grade. From 40 on
    // the grade stays PERFECT however large the count.
    const std::pair<int, G> table[] = {{0, G::GOOD},       {9, G::GOOD},      {10, G::GREAT},   {14, G::GREAT},
                                       {15, G::MARVELOUS}, {20, G::EXCELLENT}, {30, G::AWESOME}, {39, G::AWESOME},
                                       {40, G::PERFECT},   {9999, G::PERFECT}, {1000000, G::PERFECT}};
    for (const auto& [count, grade] : table) EXPECT_EQ(Game::GameUIGradeCtrl::GradeFor(count), grade) << count;
}

TEST(CmnTextTargetValueCountUDTest, CountsNothingForASecondAndAHalfThenFasterAndFaster) {
    eng::World world;
    eng::SceneObject* o = world.createObject("Counter");
    auto* text = o->addComponent<eng::Text>();
    auto* counter = o->addComponent<Game::CmnTextTargetValueCountUD>();
    world.step();
    // The target of 1000 is far beyond what the frames below can reach, so the end of the count
    // does not disturb the speed checks.
    counter->SetTextCountUpDown(0, 1, 1000, "x", "!");
    EXPECT_EQ(text->text(), "x0!");
    // 89 frames are 1.48 s, just under the 1.5 s wait.
    world.stepFrames(89);
    EXPECT_EQ(counter->m_AddNum, 0.f) << "nothing in the first 1.5 s";
    auto value = [&] { return counter->m_AddNum; };
    // Now 100 frames in, about 1.67 s, where the speed is one step a frame.
    world.stepFrames(11);
    float before = value();
    world.step();
    EXPECT_EQ(value() - before, 1.f) << "one a frame";
    world.stepFrames(85);  // past 3 s
    before = value();
    world.step();
    EXPECT_EQ(value() - before, 2.f) << "two a frame";
    EXPECT_EQ(text->text(), "x" + std::to_string(int(value())) + "!");
}

TEST(CmnTextTargetValueCountUDTest, EndsOnTheTargetInEitherDirectionAndRemovesItself) {
    // The first two cases do not hit their targets evenly: 0, 5, 10 would go on to 15 but must end
    // on 12, and 10, 6 would go on to 2 but must end on 3. The third starts on its target.
    for (const auto& [start, step, end] : {std::tuple{0.f, 5.f, 12.f}, std::tuple{10.f, -4.f, 3.f}, std::tuple{7.f, 1.f, 7.f}}) {
        eng::World world;
        eng::SceneObject* o = world.createObject("Counter");
        auto* text = o->addComponent<eng::Text>();
        // The weak reference shows that the component has removed itself; the text belongs to the
        // object and keeps the final number.
        eng::Ref<Game::CmnTextTargetValueCountUD> counter = o->addComponent<Game::CmnTextTargetValueCountUD>();
        world.step();
        counter->SetTextCountUpDown(start, step, end);
        world.stepFrames(120);
        EXPECT_FALSE(counter) << start << " to " << end;
        EXPECT_EQ(text->text(), Game::CmnTextTargetValueCountUD::NumberText(end));
    }
}

}  // namespace

namespace {

TEST(GmFlowerGaugeCtrl3Test, FillsCumulativeSharesForTheRecipeAndThePickedMix) {
    eng::World world;
    eng::SceneObject* gauge = world.createObject("Gauge");
    eng::SceneObject* root = world.createObject("GaugeRoot", gauge);
    // The images are named from Id1 on, while GetFill counts from 0.
    for (int k = 1; k <= 4; ++k) world.createObject("Id" + std::to_string(k), root)->addComponent<eng::Image>();
    auto* ctrl = gauge->addComponent<Game::GmFlowerGaugeCtrl3>();
    world.step();
    ctrl->SetInfo(recipe532(), true);
    // Each fill includes the shares before it, so 0.5, 0.3 and 0.2 become 0.5, 0.8 and 1. The
    // unused fourth stays at 0 instead of repeating the 1.
    EXPECT_NEAR(ctrl->GetFill(0), 0.5f, 1e-5);
    EXPECT_NEAR(ctrl->GetFill(1), 0.8f, 1e-5);
    EXPECT_NEAR(ctrl->GetFill(2), 1.f, 1e-5);
    EXPECT_EQ(ctrl->GetFill(3), 0.f);
    ctrl->SetInfo(recipe532(), false);
    // Shares of 0.5, 0 and 0.5: the third fills up to 1, and the empty second stays at 0 although
    // the running sum there is 0.5.
    ctrl->ProcGauge(4, {2, 0, 2, 0});
    world.stepFrames(12);
    EXPECT_NEAR(ctrl->GetFill(0), 0.5f, 1e-5);
    EXPECT_EQ(ctrl->GetFill(1), 0.f) << "an empty share that was never filled stays empty";
    EXPECT_NEAR(ctrl->GetFill(2), 1.f, 1e-5);
}

}  // namespace

namespace {

class StageProgressTest : public hudtest::HudTest {};

TEST_F(StageProgressTest, FollowsTheRunnerAndHidesOncePastItsEnd) {
    // Stage numbers start at 0 and the label at 1, hence "LEVEL 1" below.
    AppCommon::m_StageNo = 0;
    g.tap();
    ASSERT_TRUE(g.reach([&] { return g.op()->m_IsGame; }, 600));
    eng::SceneObject* progress = hud()->GetGo(Game::GmCanvasOpe::GoNo::StageProgress);
    auto* ctrl = progress->getComponent<Game::GameStageProgressCtrl>();
    ASSERT_NE(ctrl, nullptr);
    progress->setActive(true);
    eng::SceneObject* runner = Game::MainGameTestStaticInfo::GetPlayer();
    // Set just ahead of where the runner is now, so that it passes the end within the 120 frames
    // allowed.
    const float endZ = runner->position().z + 2;
    // The first value is the length the bar is measured against, so z = 10 would show 0.25; the
    // second is the point at which the display hides, and the two are independent.
    ctrl->SetInfo(40, endZ);
    EXPECT_EQ(ctrl->m_LevelText->text(), "LEVEL 1");
    g.world.stepFrames(5);
    // A runner still behind z = 0 must show an empty bar. The tolerance of 0.01 corresponds to 0.4
    // units of z.
    EXPECT_NEAR(ctrl->m_StageProgressSlider->value(), std::max(0.f, runner->position().z / 40), 0.01f);
    ASSERT_TRUE(g.reach([&] { return !progress->activeSelf(); }, 120));
    EXPECT_GE(runner->position().z, endZ - 0.2f);
}

}  // namespace
