// The transition cover and the screen fade on the shared UI.
#include <gtest/gtest.h>

#include "app/LuTransitionProc.h"
#include "app/LuTransitionSys.h"
#include "app/QoFade.h"
#include "app/QoFadeScript.h"
#include "app/QoSys.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "tests/app/AppTestWorld.h"

namespace {

// A scene script whose routine, run while covered, notes the frame it started in and holds
// the cover for `hold` frames.
struct Script : eng::BehaviourOf<Script> {
    int hold = 0;
    std::vector<std::int64_t> ran;
    void onCreate() override { registerRoutine("Covered", &Script::Covered); }
    eng::Routine Covered() {
        ran.push_back(world()->time().frameCount);
        co_await eng::waitFrames(hold);
    }
};

struct SystemWorld {
    explicit SystemWorld(float step) : app(options(step)) {
        app.world.setActiveScene(&app.world.createScene("Scene"));
        Qos::QoSys::QoSysStart();
        app.world.step();  // the system's behaviours start
        script = app.world.createObject("Script")->addComponent<Script>();
    }
    static eng::WorldOptions options(float step) {
        eng::WorldOptions o;
        o.fixedFrameStep = step;
        return o;
    }
    LuTransitionProc* proc() const { return LuTransitionSys::GetProc(); }
    float coverAlpha() const { return proc()->object().getComponent<eng::Image>()->color().a; }
    bool loading() const { return proc()->m_Loading && proc()->m_Loading->activeSelf(); }

    apptest::AppWorld app;
    Script* script = nullptr;
};

TEST(TransitionTest, WithoutLoadingScreenOrSceneLoadItCoversRunsAndUncovers) {
    SystemWorld w(0.25f);
    ASSERT_NE(w.proc(), nullptr);
    EXPECT_FALSE(w.proc()->object().activeSelf()) << "hidden until asked for";
    LuTransitionSys::SetTransition(0.5f, w.script, "Covered", false);
    // The cover in takes its first step at once.
    EXPECT_FLOAT_EQ(w.coverAlpha(), 0.5f);
    const std::int64_t start = w.app.world.time().frameCount + 1;
    std::vector<float> alphas;
    for (int i = 0; i < 8 && !LuTransitionSys::IsTransitionEnd(); ++i) {
        w.app.world.step();
        alphas.push_back(w.coverAlpha());
        EXPECT_FALSE(w.loading());
    }
    EXPECT_TRUE(LuTransitionSys::IsTransitionEnd());
    EXPECT_FALSE(w.proc()->object().activeSelf());
    // A step landing exactly on the cover time (0.5) does not end the cover in: the next one,
    // passing it, does; the routine runs in that frame and the cover out starts there too.
    ASSERT_EQ(w.script->ran.size(), 1u);
    EXPECT_EQ(w.script->ran[0], start + 1);
    // Frame by frame: in 1.0 (at 0.5), in passes + routine + out 0.5, out 0 (at 0), out ends.
    EXPECT_EQ(alphas, (std::vector<float>{1.0f, 0.5f, 0.f, 0.f}));
}

TEST(TransitionTest, ATransitionAskedForWhileOneRunsIsIgnored) {
    SystemWorld w(1.f / 60.f);
    Script* other = w.app.world.createObject("Other")->addComponent<Script>();
    w.script->hold = 5;
    LuTransitionSys::SetTransition(0.1f, w.script, "Covered", false);
    w.app.world.step();
    LuTransitionSys::SetTransition(0.1f, other, "Covered", false);
    ASSERT_TRUE(w.app.reach([] { return LuTransitionSys::IsTransitionEnd(); }, 120));
    EXPECT_EQ(w.script->ran.size(), 1u);
    EXPECT_TRUE(other->ran.empty());
    // Once it is over, the next one runs.
    LuTransitionSys::SetTransition(0.1f, other, "Covered", false);
    ASSERT_TRUE(w.app.reach([] { return LuTransitionSys::IsTransitionEnd(); }, 120));
    EXPECT_EQ(other->ran.size(), 1u);
}

TEST(TransitionTest, LoadingBarCountsOnceTheRoutineHasStarted) {
    SystemWorld w(1.f / 60.f);
    w.script->hold = 30;
    LuTransitionSys::SetTransition(0.1f, w.script, "Covered", true);
    EXPECT_FALSE(LuTransitionSys::IsLoadStart());
    ASSERT_TRUE(w.app.reach([] { return LuTransitionSys::IsLoadStart(); }, 60));
    EXPECT_TRUE(w.loading());
    w.app.world.stepFrames(20);
    eng::SceneObject* bar = w.proc()->m_Loading->find("LoadingBar");
    ASSERT_NE(bar, nullptr);
    auto* slider = bar->getComponent<eng::Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_GT(slider->value(), 0.1f);
    EXPECT_LT(slider->value(), 0.3f);
    ASSERT_TRUE(w.app.reach([] { return LuTransitionSys::IsTransitionEnd(); }, 120));
    EXPECT_FALSE(w.loading());
}

int fadeFrames(float frameStep, float fadeTime, bool fadeIn) {
    SystemWorld w(frameStep);
    if (fadeIn)
        QoFade::SetFadeIn(fadeTime);
    else
        QoFade::SetFadeOut(fadeTime);
    int frames = 0;
    while (!QoFade::IsFadeEnd() && frames < 1000) {
        w.app.world.step();
        ++frames;
    }
    return frames;
}

TEST(FadeTest, FadesAdvanceByThePhysicsStepWhateverTheFrameRate) {
    const int at60 = fadeFrames(1.f / 60.f, 0.5f, true);
    const int at30 = fadeFrames(1.f / 30.f, 0.5f, false);
    EXPECT_EQ(at60, at30);
    EXPECT_GE(at60, 25);
    EXPECT_LE(at60, 26) << "0.5 s holds 25 physics steps of 0.02 s";
    EXPECT_EQ(fadeFrames(1.f / 60.f, 0.01f, false), 1);
}

TEST(FadeTest, FadeOutEndsBlackAndFadeInStartsBlack) {
    SystemWorld w(1.f / 60.f);
    auto* image = QoFade::m_FadeScript->object().getComponent<eng::RawImage>();
    EXPECT_FALSE(image->enabled()) << "clear and not drawn while idle";
    QoFade::SetFadeOut(0.01f);
    w.app.world.step();
    EXPECT_TRUE(QoFade::IsFadeEnd());
    EXPECT_FLOAT_EQ(image->color().a, 1.f);
    EXPECT_TRUE(image->enabled());

    QoFade::SetFadeIn(0.1f);
    EXPECT_FLOAT_EQ(image->color().a, 1.f) << "black at once";
    w.app.world.step();
    EXPECT_NEAR(image->color().a, 0.8f, 1e-5);
    w.app.world.stepFrames(4);
    EXPECT_TRUE(QoFade::IsFadeEnd());
    EXPECT_FLOAT_EQ(image->color().a, 0.f);
    EXPECT_FALSE(image->enabled());
}

}  // namespace

namespace {

// The main game's way back to the title: its background scene is unloaded and loaded again,
// inactive, by a routine of the system object that outlives the transition.
TEST(TransitionTest, SceneResetLoadsTheBackgroundSceneAgainInactive) {
    SystemWorld w(1.f / 60.f);
    eng::LogCapture quiet;
    AppCommon* common = Qos::QoSys::GetAppCommon();
    common->LoadScenes();
    ASSERT_TRUE(w.app.reach([common] { return common->GetRootCanvasEntry(AppCommon::LoadSceneNo::MainGame); }, 10));
    eng::Ref<eng::SceneObject> before = common->GetRootCanvasEntry(AppCommon::LoadSceneNo::MainGame);

    LuTransitionSys::SetSceneReset(2);
    ASSERT_TRUE(w.app.reach([&before] { return !before; }, 10)) << "the old scene goes";
    ASSERT_TRUE(w.app.reach([common] { return common->GetRootCanvasEntry(AppCommon::LoadSceneNo::MainGame); }, 10));
    eng::SceneObject* after = common->GetRootCanvasEntry(AppCommon::LoadSceneNo::MainGame);
    EXPECT_FALSE(after->activeSelf());
    int loaded = 0;
    for (eng::Scene* s : w.app.world.scenes()) loaded += s->name() == "MainGame";
    EXPECT_EQ(loaded, 1);
}

}  // namespace
