// Drag steering: the gain per screen width, the band edge, the dead zone, the smoothing over
// 0.15 s, the side-wall lock, and a screen without width.
#include <cmath>

#include <gtest/gtest.h>

#include "tests/game/player/PlayerTestWorld.h"

namespace {

using namespace playertest;

constexpr float Dt = 1.f / 60.f;
const eng::Vec3 Start(500, 900, 0);  // where the finger went down (pixels)

eng::Vec3 DragTo(float dx, float dy = 0) { return Start + eng::Vec3(dx, dy, 0); }

struct BandCase {
    const char* name;
    float beginX;  // the runner's x when the touch began
    float dragX;   // pixels on a 1080-wide screen
    float targetX;
};

class SteeringBandTest : public ::testing::TestWithParam<BandCase> {};

// 6.75 units per 0.99 screen widths from where the runner stood, cut at 1.8 either side.
TEST_P(SteeringBandTest, TargetFollowsTheDragWithinTheBand) {
    const BandCase c = GetParam();
    PlayerWorld w(1080);
    GamePlayerCtrl* r = w.RunningRunner(eng::Vec3(c.beginX, 0, 0));
    r->SetTouchBegin();
    r->SetTouchStationaryAndMove(Start, DragTo(c.dragX));
    EXPECT_NEAR(r->GetMokuTekiPos().x, c.targetX, 1e-4);
    EXPECT_EQ(r->GetPrevTapPosition(), DragTo(c.dragX));
}

INSTANTIATE_TEST_SUITE_P(
    Drags, SteeringBandTest,
    ::testing::Values(BandCase{"Right100", 0, 100, 6.75f * 100 / (0.99f * 1080)},   // about 0.63
                      BandCase{"Left100", 0, -100, -6.75f * 100 / (0.99f * 1080)},
                      BandCase{"JustInsideTheEdge", 0, 285, 6.75f * 285 / (0.99f * 1080)},  // 1.7994
                      BandCase{"PastTheEdge", 0, 286, 1.8f},
                      BandCase{"FarRight", 0, 500, 1.8f},
                      BandCase{"FarLeft", 0, -500, -1.8f},
                      BandCase{"FromTheRightLane", 1.6f, 100, 1.8f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SteeringTest, RunnerClosesOnTheTargetOver015Seconds) {
    PlayerWorld w(1080);
    GamePlayerCtrl* r = w.RunningRunner();
    r->SetTouchBegin();
    r->ProcMove(Start, DragTo(100));
    const float target = 6.75f * 100 / (0.99f * 1080);
    // The steering step itself moves a frame's share of the way at once...
    EXPECT_NEAR(r->object().position().x, target * Dt / 0.15f, 1e-5);
    EXPECT_FLOAT_EQ(r->object().position().z, 0);
    // ...and each frame closes more of the gap while he runs on.
    w.world.step();
    EXPECT_GT(r->object().position().x, target * Dt / 0.15f);
    EXPECT_LT(r->object().position().x, target - 0.05f);
    w.world.stepFrames(6);
    EXPECT_LT(r->object().position().x, target - 1e-4);
    w.world.step();  // 0.15 s after the steering step, counting its own frame
    EXPECT_NEAR(r->object().position().x, target, 1e-4);
    EXPECT_NEAR(r->object().position().z, 8 * 7.5f * Dt, 1e-4);
    w.world.stepFrames(5);
    EXPECT_NEAR(r->object().position().x, target, 1e-4);
}

TEST(SteeringTest, DragWithinTheDeadZoneOnlyRemembersThePosition) {
    PlayerWorld w(1080);
    GamePlayerCtrl* r = w.RunningRunner(eng::Vec3(0.5f, 0, 0));
    const eng::Vec3 from(0, 900, 0);
    r->SetTouchBegin();
    r->ProcMove(from, from + eng::Vec3(0.1f, 0, 0));
    EXPECT_EQ(r->object().position(), eng::Vec3(0.5f, 0, 0));
    EXPECT_EQ(r->GetMokuTekiPos(), eng::Vec3(0.5f, 0, 0));
    EXPECT_EQ(r->GetPrevTapPosition(), from + eng::Vec3(0.1f, 0, 0));
    r->ProcMove(from, from + eng::Vec3(-0.05f, 0.05f, 0));
    EXPECT_EQ(r->object().position(), eng::Vec3(0.5f, 0, 0));
    // Just outside it, he moves.
    r->ProcMove(from, from + eng::Vec3(0.11f, 0, 0));
    EXPECT_GT(r->GetMokuTekiPos().x, 0.5f);
}

TEST(SteeringTest, VerticalDragKeepsTheLateralTarget) {
    PlayerWorld w(1080);
    GamePlayerCtrl* r = w.RunningRunner(eng::Vec3(-0.4f, 0, 0));
    r->SetTouchBegin();
    r->ProcMove(Start, DragTo(0, 300));
    EXPECT_NEAR(r->GetPrevDir().z, 1, 1e-6);
    EXPECT_NEAR(r->GetPrevDir().x, 0, 1e-6);
    EXPECT_NEAR(r->GetMokuTekiPos().x, -0.4f, 1e-6);
}

TEST(SteeringTest, OnlyARunningRunnerSteers) {
    PlayerWorld w(1080);
    GamePlayerCtrl* r = w.RunningRunner();
    r->SetTouchBegin();
    r->ChangeActionProc(Action::Damage);
    r->SetTouchStationaryAndMove(Start, DragTo(100));
    EXPECT_EQ(r->object().position().x, 0);
    // Back in Run, the next move step steers from the touch start recorded before.
    r->ChangeActionProc(Action::Run);
    r->SetTouchStationaryAndMove(Start, DragTo(100));
    EXPECT_NEAR(r->GetMokuTekiPos().x, 6.75f * 100 / (0.99f * 1080), 1e-4);
}

TEST(SteeringTest, SideWallCutsSteeringUntilTheTriggerLeavesIt) {
    PlayerWorld w(1080);
    GamePlayerCtrl* r = w.RunningRunner(eng::Vec3(0.9f, 0, 0));
    eng::SceneObject* wall = w.Tagged("Wall", eng::Vec3(1.0f, 0, 0.5f));
    r->GetHitCtrl()->Enter(*wall);
    EXPECT_TRUE(r->IsSetWallLock());
    EXPECT_NEAR(r->object().position().x, 0.8f, 1e-6);  // pushed off the wall at once

    // From 0.8, a drag worth +0.7 would reach 1.5.
    r->SetTouchBegin();
    const float toward15 = 0.7f / 6.75f * 0.99f * 1080;
    r->ProcMove(Start, DragTo(toward15));
    EXPECT_NEAR(r->GetMokuTekiPos().x, 0.8f, 1e-5);

    r->GetHitCtrl()->Leave(*wall);
    EXPECT_FALSE(r->IsSetWallLock());
    r->ProcMove(Start, DragTo(toward15));
    EXPECT_NEAR(r->GetMokuTekiPos().x, 1.5f, 1e-4);
}

TEST(SteeringTest, WallOnTheLeftRaisesTheTarget) {
    PlayerWorld w(1080);
    GamePlayerCtrl* r = w.RunningRunner(eng::Vec3(-0.7f, 0, 0));
    r->GetHitCtrl()->Enter(*w.Tagged("Wall", eng::Vec3(-0.8f, 0, 0.5f)));
    EXPECT_NEAR(r->object().position().x, -0.6f, 1e-6);
    r->SetTouchBegin();
    r->ProcMove(Start, DragTo(-300));
    EXPECT_NEAR(r->GetMokuTekiPos().x, -0.6f, 1e-5);
}

TEST(SteeringTest, ZeroWidthScreenSteersNothingAndSaysSoOnce) {
    PlayerWorld w(0);
    GamePlayerCtrl* r = w.RunningRunner(eng::Vec3(0.3f, 0, 0));
    r->SetTouchBegin();
    r->ProcMove(Start, DragTo(100));
    r->ProcMove(Start, DragTo(200));
    w.world.stepFrames(3);
    EXPECT_NEAR(r->object().position().x, 0.3f, 1e-6);
    EXPECT_TRUE(std::isfinite(r->GetMokuTekiPos().x));
    EXPECT_EQ(w.log.count("pixels wide; touch steering does nothing"), 1);
}

}  // namespace
