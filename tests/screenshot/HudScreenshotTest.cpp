// Stage 1 played in a real window by a scripted finger (held down from the title tap, so the
// runner keeps to the middle lane), with the HUD photographed at five moments: the start
// effect (the recipe gauge over its backdrop), mid-run (the live gauge filling, flower icons
// flying), the goal (the heart gauge counting, the present slots jumping into it), the clear
// screen, and a game-over screen of a second run whose runner is made to fall; and mid-run, a
// bouquet size gained and one lost. The frames are
// kept in the build folder as Hud<Moment>Screenshot.png. The HUD's draw calls are counted at
// each moment by drawing the same frame once more with the HUD canvases and icons hidden.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/AppCommon.h"
#include "app/GameBoot.h"
#include "engine/platform/sdl/GlRenderer.h"
#include "engine/platform/sdl/SdlLoop.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "game/data/GD_StageList.h"
#include "game/flow/GmOperator.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "game/hud/CmnCoinAddAnim.h"
#include "game/hud/GmCanvasOpe.h"
#include "game/hud/GmFlowerGaugeCtrl2.h"
#include "game/hud/GmGoalHeartGaugeCtrl.h"
#include "game/player/GameParticleGenerator.h"
#include "game/player/GamePlayerCtrl.h"
#include "tests/screenshot/ScreenshotRun.h"

namespace {

using Game::MainGameTestStaticInfo;

// A window, its renderer and a booted game, stepped one frame at a time. Only photographed
// frames are drawn in pixels (see ScreenshotRun.h).
class Session {
public:
    bool open() {
        eng::sdl::WindowOptions options;
        options.vsync = false;
        options.multisampleInSoftware = true;  // the pictures as a phone draws them
        if (!window.open(options) || !renderer.init(window.isGles())) return false;
        AppCommon::m_StageNo = 0;
        if (!Qos::BootMainGame(world)) return false;
        Game::GameParticleGenerator::Setup(world.resources());
        world.setRenderBackend(&renderer);
        return true;
    }
    ~Session() {
        world.setRenderBackend(nullptr);
        Game::GD_StageList::Release();
    }
    void frame() {
        screenshot::stepWithoutPixels(world, window);
        ++frames;
    }
    void drawnFrame(const std::string& screenshot = "") {
        eng::sdl::LoopOptions loop;
        loop.maxFrames = 1;
        loop.fixedStep = true;
        loop.screenshotPath = screenshot;
        eng::sdl::runLoop(world, window, loop);
        ++frames;
    }
    bool until(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) frame();
        return done();
    }
    void frames_(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // One frame kept as <name>Screenshot.png; its HUD draw calls are counted by drawing the
    // next frame with the HUD hidden (a frame later, nothing else of note has changed).
    std::shared_ptr<eng::Texture> shoot(const std::string& name) {
        const std::string path = screenshot::outputPath(name + "Screenshot.png");
        drawnFrame(path);
        const int with = renderer.lastFrame().drawCalls;
        setHudShown(false);
        drawnFrame();
        const int without = renderer.lastFrame().drawCalls;
        setHudShown(true);
        hudDrawCalls[name] = with - without;
        std::printf("%s: %d draw calls, %d of them the HUD's\n", name.c_str(), with, with - without);
        return eng::Texture::loadFile(path);
    }
    void setHudShown(bool on) {
        Game::GmCanvasOpe* hud = MainGameTestStaticInfo::GetCanvasOpe();
        if (!hud) return;
        if (eng::SceneObject* app = hud->GetAppCanvasTransform()) app->getComponent<eng::Canvas>()->setEnabled(on);
        eng::SceneObject* canvas = hud->m_BGCameraCanvas.get();
        if (canvas) canvas->getComponent<eng::Canvas>()->setEnabled(on);
        // The icons are hidden from the HUD camera rather than deactivated, which would end
        // their flights.
        if (eng::Camera* camera = hud->m_BGCamera.get()) {
            if (!on) savedMask = camera->cullingMask();
            camera->setCullingMask(on ? savedMask : 0u);
        }
    }

    eng::sdl::SdlWindow window;
    eng::sdl::GlRenderer renderer;
    eng::World world;
    int frames = 0;
    std::uint32_t savedMask = 0;
    std::map<std::string, int> hudDrawCalls;
};

Game::GmCanvasOpe* hud() { return MainGameTestStaticInfo::GetCanvasOpe(); }
Game::GmOperator* op() { return MainGameTestStaticInfo::GetOperator(); }

// Pixels counted in a box (origin bottom-left).
int count(const eng::Texture& shot, int x0, int y0, int x1, int y1, const std::function<bool(const eng::Color&)>& test) {
    return screenshot::countPixels(shot, x0, y0, x1, y1, test);
}
bool near(const eng::Color& a, const eng::Color& b, float tol = 0.08f) {
    return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol;
}
bool outline(const eng::Color& c) { return near(c, eng::Color::fromBytes(60, 34, 52), 0.06f); }

class HudScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        session = std::make_unique<Session>();
        if (!session->open()) {
            session.reset();
            return;
        }
        Session& s = *session;
        s.until([] { return op() && op()->m_IsTitleSceneActive && hud() && !hud()->GetAngerPool().empty(); }, 300);
        s.frames_(10);
        // The title tap; the finger stays down for the whole run.
        s.world.input().fingerDown(0, {270, 480});
        s.frames_(40);
        shots["StartEffect"] = s.shoot("HudStartEffect");
        s.until([] { return op()->m_IsGame; }, 300);
        Game::GamePlayerCtrl* runner = MainGameTestStaticInfo::GetPlayerCtrl();
        s.until([&] { return runner->GetTotalGetFlowerNum() >= 20 && hud()->GetFlyingIconCount() >= 3; }, 1200);
        midRunFlowers = runner->GetTotalGetFlowerNum();
        midRunFlying = hud()->GetFlyingIconCount();
        shots["MidRun"] = s.shoot("HudMidRun");
        // A size gained, then one lost, as pickups and hits change it (the labels of ranks 2
        // and 1, a little after each starts).
        hud()->SetBouquetImage(2, true);
        runner->m_RankEffectNo = 2;
        runner->SetEffectBouquetRankUP();
        s.frames_(12);
        shots["RankUp"] = s.shoot("HudRankUp");
        s.frames_(60);
        hud()->SetBouquetImage(1, false);
        runner->m_RankEffectNo = 1;
        runner->SetEffectBouquetRankDown();
        s.frames_(12);
        shots["RankDown"] = s.shoot("HudRankDown");
        s.until([] { return hud()->GetGoalHeartGaugeCtrl()->object().activeSelf(); }, 1800);
        s.frames_(50);
        goalHeartShown = hud()->GetGoalHeartGaugeCtrl()->object().activeSelf();
        shots["Goal"] = s.shoot("HudGoal");
        s.until([] { return op()->m_IsGameClear || op()->m_IsGameOver; }, 1200);
        cleared = op()->m_IsGameClear;
        s.frames_(40);
        shots["Result"] = s.shoot("HudClear");

        // The result tap, the next attempt, and a fall: the game-over screen.
        s.world.input().fingerUp(0);
        s.frame();
        op()->ClickNextButton_SetEnd();
        s.until([] { return op()->m_IsTitleSceneActive && !op()->m_IsEndWait; }, 600);
        s.frames_(10);
        s.world.input().fingerDown(0, {270, 480});
        s.until([] { return op()->m_IsGame; }, 400);
        s.frames_(90);
        MainGameTestStaticInfo::SetGameOver();
        s.frames_(30);
        shots["GameOver"] = s.shoot("HudGameOver");
        gameOver = op()->m_IsGameOver;
        s.world.input().fingerUp(0);
        s.frame();
    }
    static void TearDownTestSuite() {
        shots.clear();
        session.reset();
    }
    void SetUp() override { ASSERT_TRUE(session) << "no window: run under xvfb-run or with SDL_VIDEODRIVER=offscreen"; }

    static inline std::unique_ptr<Session> session;
    static inline std::map<std::string, std::shared_ptr<eng::Texture>> shots;
    static inline int midRunFlowers = 0, midRunFlying = 0;
    static inline bool goalHeartShown = false, cleared = false, gameOver = false;
};

TEST_F(HudScreenshotTest, TheStartEffectShowsTheRecipeBarWithItsFlowerIcons) {
    auto shot = shots["StartEffect"];
    ASSERT_TRUE(shot);
    // The bar's outline near the top of the screen (recipe bar centred 150 units below the top).
    EXPECT_GT(count(*shot, 130, 820, 410, 900, outline), 150);
}

TEST_F(HudScreenshotTest, MidRunTheLiveGaugeFillsAndIconsFly) {
    auto shot = shots["MidRun"];
    ASSERT_TRUE(shot);
    EXPECT_GE(midRunFlowers, 20);
    EXPECT_GE(midRunFlying, 3);
    // The live bar's segments carry the stage's flower colours.
    const auto& list = hud()->GetFlowerGaugeCtrl2()->m_FlowerDataList;
    ASSERT_FALSE(list.empty());
    const eng::Color first = op()->FlowerColors[std::size_t(list[0].m_FlowerColor)];
    EXPECT_GT(count(*shot, 130, 770, 410, 830, [&](const eng::Color& c) { return near(c, first); }), 200);
}

TEST_F(HudScreenshotTest, AtTheGoalTheHeartGaugeCounts) {
    ASSERT_TRUE(shots["Goal"]);
    EXPECT_TRUE(goalHeartShown);
}

bool dark(const eng::Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b < 0.3f; }

TEST_F(HudScreenshotTest, TheResultAndGameOverScreensShow) {
    ASSERT_TRUE(shots["Result"]);
    ASSERT_TRUE(shots["GameOver"]);
    EXPECT_TRUE(gameOver);
    EXPECT_TRUE(cleared);
    // "LEVEL" and the number stand on a dark plate, whatever the scene behind them.
    for (const char* name : {"Result", "GameOver"})
        EXPECT_GT(count(*shots[name], 180, 700, 360, 800, dark), 6000) << name;
    // The clear keeps the final heart percentage: its pink bar below the result picture.
    EXPECT_GT(count(*shots["Result"], 160, 235, 430, 285,
                    [](const eng::Color& c) { return near(c, eng::Color(1, 0.33f, 0.47f), 0.1f); }),
              3000);
}

TEST_F(HudScreenshotTest, ASizeChangeShowsItsWordOnAPlateUnderTheGauges) {
    ASSERT_TRUE(shots["RankUp"]);
    ASSERT_TRUE(shots["RankDown"]);
    const auto word = [](const eng::Color& colour) {
        return [colour](const eng::Color& c) { return near(c, colour, 0.1f); };
    };
    // Under the gauges on the right: the word's plate, nothing of it in plain play.
    EXPECT_LT(count(*shots["MidRun"], 340, 630, 480, 700, dark), 500);
    EXPECT_GT(count(*shots["RankUp"], 340, 630, 480, 700, dark), 2500);
    EXPECT_GT(count(*shots["RankDown"], 340, 630, 480, 700, dark), 2500);
    // A gain in warm yellow, a loss in cold blue.
    EXPECT_GT(count(*shots["RankUp"], 340, 630, 480, 700, word(eng::Color::fromBytes(255, 226, 90))), 100);
    EXPECT_GT(count(*shots["RankDown"], 340, 630, 480, 700, word(eng::Color::fromBytes(170, 200, 255))), 150);
}

TEST_F(HudScreenshotTest, TheHudAddsAtMostTwentyDrawCalls) {
    ASSERT_FALSE(session->hudDrawCalls.empty());
    for (const auto& [name, calls] : session->hudDrawCalls) EXPECT_LE(calls, 20) << name;
}

}  // namespace
