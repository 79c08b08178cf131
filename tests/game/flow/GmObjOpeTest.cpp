#include "game/flow/GmObjOpe.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Rect.h"
#include "engine/ui/UiRect.h"
#include "game/hud/GmCanvasOpe.h"
#include "game/hud/GmFlowerGaugeCtrl2.h"
#include "game/player/GamePlayerCtrl.h"
#include "game/player/GmBouquetModelCtrl.h"
#include "game/stage/GmObjCreate.h"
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

// The screen rectangle (pixels, origin bottom-left) of what `root`'s active meshes show through
// `camera`; empty (zero width) when nothing shows.
eng::Rect shownRect(eng::SceneObject& root, const eng::Camera& camera, int w, int h) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    if (root.activeInHierarchy())
        root.forEachInTree([&](eng::SceneObject& o) {
            auto* renderer = o.getComponent<eng::MeshRenderer>();
            if (!renderer || !o.activeInHierarchy() || !renderer->enabled()) return;
            const eng::Bounds b = renderer->worldBounds();
            for (int k = 0; k < 8; ++k) {
                const eng::Vec3 corner = b.center + b.extents * eng::Vec3(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1);
                const eng::Vec3 s = camera.worldToScreen(corner, w, h);
                x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
            }
        });
    if (x1 < x0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// The start bouquet flies into the recipe gauge: it ends on the bar, about the bar's height,
// and is gone before play starts, so that nothing of it stands over the course below the
// gauges while the runner runs.
TEST_F(GmObjOpeTest, TheStartBouquetEndsInTheRecipeGaugeAndIsGoneDuringPlay) {
    Game::GmCanvasOpe* hud = Game::MainGameTestStaticInfo::GetCanvasOpe();
    Game::GmBouquetModelCtrl* bouquet = objOpe->GetCreateMethod()->GetStBouquet();
    ASSERT_NE(bouquet, nullptr);
    ASSERT_NE(hud->m_BGCamera.get(), nullptr);
    const int w = g.world.screen().width, h = g.world.screen().height;
    g.tap();
    ASSERT_TRUE(g.reach([&] { return bouquet->object().activeSelf(); }, 300));
    const eng::Rect atStart = shownRect(bouquet->object(), *hud->m_BGCamera, w, h);
    EXPECT_GT(atStart.height, 0.2f * float(h)) << "the recipe bouquet is first shown large";
    eng::Rect last = atStart;
    int frames = 0;
    while (!g.op()->m_IsGame && frames++ < 600) {
        g.world.step();
        if (bouquet->object().activeInHierarchy()) last = shownRect(bouquet->object(), *hud->m_BGCamera, w, h);
    }
    ASSERT_TRUE(g.op()->m_IsGame);
    EXPECT_FALSE(bouquet->object().activeSelf()) << "gone into the gauge before play";

    eng::UiRect* gaugeRect = hud->GetFlowerGaugeModelCtrl()->object().getComponent<eng::UiRect>();
    const eng::Rect bar = gaugeRect->screenRect(eng::Vec2(float(w), float(h)));
    ASSERT_GT(bar.height, 0.f);
    // Its last shown picture sits on the bar (within a bar's height around it) and is no
    // taller than two bars.
    EXPECT_LE(last.height, 2 * bar.height);
    EXPECT_GE(last.y, bar.y - bar.height);
    EXPECT_LE(last.y + last.height, bar.y + 2 * bar.height);
    EXPECT_GE(last.x, bar.x);
    EXPECT_LE(last.x + last.width, bar.x + bar.width);

    for (int i = 0; i < 120; ++i) {
        g.world.step();
        ASSERT_FALSE(bouquet->object().activeInHierarchy()) << "frame " << i << " of play";
    }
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
