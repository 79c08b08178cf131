#include "game/flow/GmObjOpe.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/player/GamePlayerCtrl.h"
#include "tests/game/flow/FlowTestWorld.h"

namespace {

using flowtest::GameWorld;
using Game::GmObjOpe;
using Strings = std::vector<std::string>;

std::string text(const eng::Vec3& v) { return std::to_string(int(v.x)) + "," + std::to_string(int(v.y)); }

// Records the steering calls the object operator makes.
class RecordingPlayer : public Game::GamePlayerCtrl {
public:
    Strings calls;
    void SetTouchBegin() override { calls.push_back("Begin"); }
    void SetTouchStationaryAndMove(const eng::Vec3& st, const eng::Vec3& now) override {
        calls.push_back("Move " + text(st) + " " + text(now));
    }
    void SetTouchEnd() override { calls.push_back("End"); }
};

class GmObjOpeTest : public ::testing::Test {
protected:
    void SetUp() override {
        g.openMainGameToTitle();
        objOpe = g.op()->m_ObjOperator.get();
        ASSERT_NE(objOpe, nullptr);
        player = g.world.createObject("Recorder")->addComponent<RecordingPlayer>();
    }
    // Taps the title with finger 0 and keeps it down (moved to `heldAt` in the first
    // steering frame when given); steps to the frame before the first steering frame.
    void playWithFingerHeld() {
        g.world.input().fingerDown(0, {270, 480});
        g.world.step();
        ASSERT_TRUE(g.reach([this] { return g.op()->m_IsGame; }, 600));
        objOpe->SetPlayerCtrl(player);
    }
    void playWithFingerLifted() {
        g.tap();
        ASSERT_TRUE(g.reach([this] { return g.op()->m_IsGame; }, 600));
        objOpe->SetPlayerCtrl(player);
        g.world.step();  // the first steering frame takes the pending fresh press
        player->calls.clear();
    }

    GameWorld g;
    GmObjOpe* objOpe = nullptr;
    RecordingPlayer* player = nullptr;
};

TEST_F(GmObjOpeTest, FingerHeldFromTheTitleTapSteersInTheFirstFrame) {
    playWithFingerHeld();
    g.world.step();  // stationary
    EXPECT_EQ(player->calls, Strings({"Begin", "Move 270,480 270,480"}));
    g.world.input().fingerMove(0, {350, 480});
    g.world.step();
    EXPECT_EQ(player->calls.back(), "Move 270,480 350,480");
}

TEST_F(GmObjOpeTest, FingerMovingInTheFirstFrameStartsFromWhereItIs) {
    playWithFingerHeld();
    g.world.input().fingerMove(0, {200, 500});
    g.world.step();
    EXPECT_EQ(player->calls, Strings({"Begin", "Move 200,500 200,500"}));
    EXPECT_EQ(objOpe->GetTapPosion(), eng::Vec3(200, 500, 0));
}

TEST_F(GmObjOpeTest, PressInTheFrameOfAPendingResetBeginsTwice) {
    playWithFingerLifted();
    g.op()->SetTapReset();
    g.world.input().fingerDown(0, {100, 300});
    g.world.step();
    EXPECT_EQ(player->calls, Strings({"Begin", "Begin"}));
    EXPECT_TRUE(objOpe->IsInputAgree());
}

TEST_F(GmObjOpeTest, PendingResetWithNoFingerBeginsAtTheOrigin) {
    playWithFingerLifted();
    EXPECT_TRUE(player->calls.empty());
    g.op()->SetTapReset();
    g.world.step();
    EXPECT_EQ(player->calls, Strings({"Begin"}));
    EXPECT_EQ(objOpe->GetTapPosion(), eng::Vec3(0, 0, 0));
    EXPECT_TRUE(objOpe->IsInputAgree());
}

TEST_F(GmObjOpeTest, ReleaseStopsSteeringUntilTheNextPress) {
    playWithFingerLifted();
    g.world.input().fingerDown(0, {100, 300});
    g.world.input().fingerDown(1, {400, 300});
    g.world.step();
    g.world.input().fingerMove(0, {150, 300});
    g.world.step();
    g.world.input().fingerUp(0);
    g.world.step();
    EXPECT_EQ(player->calls, Strings({"Begin", "Move 100,300 150,300", "End"}));
    EXPECT_FALSE(objOpe->IsInputAgree());
    // The second finger is now the first; its movement alone does not steer.
    g.world.input().fingerMove(1, {450, 300});
    g.world.step();
    g.world.step();
    EXPECT_EQ(player->calls.size(), 3u);
}

TEST_F(GmObjOpeTest, NoSteeringOutsidePlay) {
    // In the title wait the touch loop does not run, and a direct call while not playing
    // only consumes the pending reset.
    objOpe->SetPlayerCtrl(player);
    g.world.input().fingerDown(1, {100, 300});
    g.world.step();
    objOpe->ProcTouch();
    EXPECT_TRUE(player->calls.empty());
    EXPECT_FALSE(objOpe->IsInputAgree());
    EXPECT_FALSE(objOpe->m_IsStartSkipBegan);
}

TEST_F(GmObjOpeTest, StartEffectEndsAfterItsTimesAndOtherProcessesDoNothing) {
    using P = GmObjOpe::GmProcNo;
    EXPECT_FALSE(objOpe->IsProcUpdate(P::StartEff));
    objOpe->StartProc(P::None);
    EXPECT_FALSE(objOpe->IsProcUpdate(P::StartEff));

    // 1 s, the 0.5 s flight (its first frame is the one the wait ends in), 0.4 s, a frame.
    objOpe->StartProc(P::StartEff);
    g.world.stepFrames(60 + 29 + 24);
    EXPECT_FALSE(objOpe->IsProcUpdate(P::StartEff));
    g.world.step();
    EXPECT_TRUE(objOpe->IsProcUpdate(P::StartEff));

    objOpe->StartProc(P::None);
    objOpe->StartProc(P::Max);
    EXPECT_TRUE(objOpe->IsProcUpdate(P::StartEff));
    EXPECT_FALSE(objOpe->IsProcUpdate(P::None));
}

TEST_F(GmObjOpeTest, LongFrameInTheFlightClampsAndEndsItInThatFrame) {
    using P = GmObjOpe::GmProcNo;
    objOpe->StartProc(P::StartEff);
    g.world.stepFrames(59);
    g.world.step(0.6f);  // ends the 1 s wait; the flight's first frame reaches its end
    // Then only the 0.4 s (24 frames) and one frame remain.
    g.world.stepFrames(24);
    EXPECT_FALSE(objOpe->IsProcUpdate(P::StartEff));
    g.world.step();
    EXPECT_TRUE(objOpe->IsProcUpdate(P::StartEff));
}

TEST_F(GmObjOpeTest, TearDownArmsTheFreshPressAndDropsTheTouch) {
    playWithFingerLifted();
    g.world.input().fingerDown(0, {100, 300});
    g.world.step();
    ASSERT_TRUE(objOpe->IsInputAgree());
    objOpe->startRoutine(objOpe->DestroyData());
    EXPECT_TRUE(objOpe->m_IsStartSkipBegan);
    EXPECT_FALSE(objOpe->IsInputAgree());
}

}  // namespace
