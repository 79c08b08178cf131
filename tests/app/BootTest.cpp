// The real start: Boot's frame waits, the system objects, and the covered transition into
// the title, which hands over to the main game.
#include "app/Boot.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppCommon.h"
#include "app/GameBoot.h"
#include "app/LuTransitionProc.h"
#include "app/LuTransitionSys.h"
#include "app/QoSys.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessAnalytics.h"
#include "engine/platform/HeadlessDevice.h"
#include "engine/ui/Image.h"
#include "game/flow/GmOperator.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "tests/app/AppTestWorld.h"

namespace {

eng::WorldOptions steps64() {
    // 1/64 s frames: every sum of steps is exact, so the frame a cover step ends in is too.
    eng::WorldOptions options;
    options.fixedFrameStep = 1.f / 64.f;
    return options;
}

// What a player sees of the transition at the end of a frame.
struct Seen {
    bool cover = false;
    float alpha = 0;
    bool loading = false;
    bool loadStart = false;
    bool title = false;
    bool boot = false;
    bool end = true;
};

Seen look(eng::World& world) {
    Seen s;
    LuTransitionProc* proc = LuTransitionSys::GetProc();
    if (proc) {
        s.cover = proc->object().activeSelf();
        if (auto* image = proc->object().getComponent<eng::Image>()) s.alpha = image->color().a;
        s.loading = proc->m_Loading && proc->m_Loading->activeSelf();
        s.loadStart = proc->IsLoadStart();
        s.end = proc->IsTransitionEnd();
    }
    s.title = world.findScene("MenuTitle") != nullptr;
    s.boot = world.findScene("Boot") != nullptr;
    return s;
}

TEST(BootTest, SystemObjectsComeAFrameAfterStartWithTheirBehavioursInOrder) {
    apptest::AppWorld app(steps64());
    eng::LogCapture log;
    ASSERT_TRUE(Qos::BootApp(app.world));
    app.world.step();
    EXPECT_EQ(Qos::QoSys::GetGoQoSys(), nullptr) << "Boot waits one frame first";
    app.world.step();
    eng::SceneObject* system = Qos::QoSys::GetGoQoSys();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->name(), "QoSys");
    EXPECT_TRUE(system->scene()->isPersistent());
    std::vector<std::string> order;
    for (const auto& c : system->components())
        if (c->typeName() != "AudioChannel") order.emplace_back(c->typeName());
    EXPECT_EQ(order, (std::vector<std::string>{"QoSys", "QoFade", "QosSimpleAudio", "SaveDataManager", "LuTransitionSys",
                                               "LusScreenShot", "AppCommon"}));
    ASSERT_NE(Qos::QoSys::GetGoQoSysUI(), nullptr);
    EXPECT_EQ(Qos::QoSys::GetGoQoSysUI()->name(), "QoSysUI");
    EXPECT_TRUE(Qos::QoSys::GetGoQoSysUI()->scene()->isPersistent());
    EXPECT_FALSE(Qos::QoSys::m_goQoSysDebugTitle->activeSelf());
    EXPECT_FALSE(Qos::QoSys::m_goQoSysDebugFPS->activeSelf());
    EXPECT_FALSE(Qos::QoSys::m_goQoSysDebugBgBlue->activeSelf());

    // The social SDK and the analytics service started before the system objects.
    auto* social = eng::headless<eng::HeadlessSocialSdk>(app.world.services().social);
    EXPECT_EQ(social->activations(), 1);
    EXPECT_TRUE(social->autoLogAppEvents());
    EXPECT_TRUE(social->advertiserIdCollection());
    EXPECT_TRUE(app.world.services().analytics->isInitialized());
    EXPECT_FALSE(log.contains("*** QoSys Start"));
    app.world.step();
    EXPECT_TRUE(log.contains("*** QoSys Start"));
    EXPECT_EQ(app.world.time().targetFrameRate, 60);
    EXPECT_TRUE(Qos::QoSys::IsFirstScene());
}

TEST(BootTest, OnIOSTheTrackingAnswerInitialisesAnalytics) {
    apptest::AppWorld app(steps64());
    eng::headless<eng::HeadlessPlatformInfo>(app.world.services().platform)->setKind(eng::PlatformKind::IOS);
    auto* analytics = eng::headless<eng::HeadlessAnalytics>(app.world.services().analytics);
    analytics->setTrackingAnswer(eng::TrackingAuthorization::Denied);
    ASSERT_TRUE(Qos::BootApp(app.world));
    app.world.stepFrames(2);
    EXPECT_EQ(analytics->trackingRequests(), 1);
    EXPECT_TRUE(analytics->isInitialized());
}

// Frame by frame: cover in 0.2 s, the loading screen shown, cover out, one frame, the boot
// routine, "MenuTitle" asked for and loaded, 1.5 s, cover in, one frame, the loading screen
// off, one frame, cover out, end.
TEST(BootTest, CoveredTransitionIntoTheTitleFrameByFrame) {
    apptest::AppWorld app(steps64());
    eng::LogCapture log;
    ASSERT_TRUE(Qos::BootApp(app.world));
    std::vector<Seen> frames(1);  // frames[n]: after frame n
    int asked = -1;
    for (int n = 1; n <= 160; ++n) {
        app.world.step();
        frames.push_back(look(app.world));
        if (asked < 0 && log.contains("MenuTitleへ遷移")) asked = n;
    }
    // Boot: frame 1 waits, frame 2 makes the system, frames 3 and 4 step the phase, frame 5
    // starts the transition.
    EXPECT_FALSE(frames[4].cover);
    ASSERT_TRUE(frames[5].cover);
    EXPECT_FLOAT_EQ(frames[5].alpha, (1.f / 64.f) / 0.2f);
    // Cover in: 13 steps of 1/64 s pass 0.2 s; in that frame the cover-out starts over
    // the loading screen.
    EXPECT_FALSE(frames[16].loading);
    EXPECT_GT(frames[16].alpha, frames[15].alpha);
    EXPECT_TRUE(frames[17].loading);
    EXPECT_FLOAT_EQ(frames[17].alpha, (0.2f - 1.f / 64.f) / 0.2f);
    // Cover out: 13 steps again, the last one at 0.
    EXPECT_GT(frames[28].alpha, 0.f);
    EXPECT_EQ(frames[29].alpha, 0.f);
    EXPECT_FALSE(frames[29].loadStart);
    // One frame, then the boot routine and the scene change.
    EXPECT_TRUE(frames[30].loadStart);
    EXPECT_EQ(asked, 30);
    EXPECT_TRUE(frames[30].boot);
    EXPECT_FALSE(frames[30].title);
    EXPECT_TRUE(frames[31].title);
    EXPECT_FALSE(frames[31].boot) << "the title replaces the boot scene";
    // 1.5 s = 96 frames later the cover comes back over the loading screen.
    EXPECT_EQ(frames[125].alpha, 0.f);
    EXPECT_FLOAT_EQ(frames[126].alpha, (1.f / 64.f) / 0.2f);
    EXPECT_FLOAT_EQ(frames[138].alpha, 1.f);
    EXPECT_TRUE(frames[138].loading);
    EXPECT_FLOAT_EQ(frames[139].alpha, 1.f);
    EXPECT_FALSE(frames[139].loading) << "one frame after the cover, the loading screen goes";
    EXPECT_FLOAT_EQ(frames[140].alpha, (0.2f - 1.f / 64.f) / 0.2f) << "one frame more, the cover goes";
    EXPECT_FALSE(frames[151].end);
    EXPECT_GT(frames[151].alpha, 0.f);
    EXPECT_TRUE(frames[152].end);
    EXPECT_FALSE(frames[152].cover);
    for (int n = 5; n < 152; ++n) EXPECT_TRUE(frames[n].cover) << "frame " << n;
}

TEST(BootTest, TitleHandsOverToThePreloadedMainGameOnce) {
    apptest::AppWorld app;
    ASSERT_TRUE(Qos::BootApp(app.world));
    ASSERT_TRUE(app.reach([] { return Game::MainGameTestStaticInfo::GetOperator() != nullptr; }, 400));
    EXPECT_NE(app.world.findScene("MenuTitle"), nullptr) << "the title stays open under the game";
    AppCommon* common = Qos::QoSys::GetAppCommon();
    ASSERT_NE(common, nullptr);
    eng::SceneObject* game = common->GetRootCanvasEntry(AppCommon::LoadSceneNo::MainGame);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->activeInHierarchy());
    // The title canvas hangs under the shared UI, hidden while the game runs.
    eng::SceneObject* titleCanvas = Qos::QoSys::GetAppCanvas();
    ASSERT_NE(titleCanvas, nullptr);
    EXPECT_EQ(titleCanvas->parent(), Qos::QoSys::m_goQoSysAppParentCanvas.get());
    EXPECT_FALSE(titleCanvas->activeSelf());
    EXPECT_NE(Qos::QoSys::GetAppCtrl(), nullptr);
    // The main game reaches its title wait, and the boot transition has ended.
    ASSERT_TRUE(app.reach(
        [] {
            auto* op = Game::MainGameTestStaticInfo::GetOperator();
            return op && op->m_IsTitleSceneActive && Game::MainGameTestStaticInfo::GetTitle() &&
                   LuTransitionSys::IsTransitionEnd();
        },
        400));
    int mainGames = 0;
    for (eng::Scene* s : app.world.scenes()) mainGames += s->name() == "MainGame";
    EXPECT_EQ(mainGames, 1);
}

}  // namespace
