// The scene-script template: its canvas under the shared UI, fade in, a choice, fade out,
// the canvas back to its scene, and the way back.
#include "app/AppBase.h"

#include <gtest/gtest.h>

#include "app/QoSys.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "tests/app/AppTestWorld.h"

namespace {

// Walks one script through its whole life in a single world; each stage starts from the state the
// one before it left.
TEST(AppBaseTest, FadesInWaitsForTheRightButtonFadesOutAndGoesBack) {
    apptest::AppWorld app;
    eng::Scene& scene = app.world.createScene("Template");
    app.world.setActiveScene(&scene);
    eng::SceneObject* canvas = app.world.createObject("AppCanvas");
    canvas->addComponent<eng::UiRect>();
    canvas->addComponent<eng::Canvas>();
    auto* script = app.world.createObject("AppControl")->addComponent<AppBase>();
    Qos::QoSys::SetNextSceneName("Template");

    // The capture has to exist before the first step, which already logs the start message.
    eng::LogCapture log;
    app.world.step();
    EXPECT_TRUE(log.contains("シーン制御雛型 Start"));
    EXPECT_EQ(canvas->parent(), Qos::QoSys::m_goQoSysAppParentCanvas.get());
    EXPECT_TRUE(Qos::QoSys::m_goQoSysDebugBgBlue->activeSelf());
    // The limit of 40 makes a fade that never ends fail the test instead of hanging it.
    ASSERT_TRUE(app.reach([&log] { return log.contains("FadeInEnd"); }, 40));
    EXPECT_EQ(script->m_MenuPhase, AppBase::MenuPhase::Update);
    // Ten frames without input show that the phase does not move on by itself.
    app.world.stepFrames(10);
    EXPECT_EQ(script->m_MenuPhase, AppBase::MenuPhase::Update) << "waits for a choice";

    app.world.input().mousePress(eng::MouseButton::Right);
    // The button stays down across this step, so the script sees the press before it is released.
    app.world.step();
    app.world.input().mouseRelease(eng::MouseButton::Right);
    EXPECT_EQ(script->m_SelectNo, AppBase::SelectNo::Return);
    ASSERT_TRUE(app.reach([&log] { return log.contains("FadeOutEnd"); }, 40));
    // The way back is checked one step after the fade out has ended.
    app.world.step();
    EXPECT_TRUE(log.contains("DbgMainMenuへ戻る"));
    // No parent and the old scene together mean the canvas is a root object of its own scene
    // again.
    EXPECT_EQ(canvas->parent(), nullptr);
    EXPECT_EQ(canvas->scene(), &scene);
    EXPECT_EQ(script->m_MenuPhase, AppBase::MenuPhase::None);
}

}  // namespace
