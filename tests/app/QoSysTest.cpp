// The system objects, the navigation list of scene names and the parenting of scene canvases.
#include "app/QoSys.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "tests/app/AppTestWorld.h"

namespace {

using Qos::QoSys;

// A new world and reset statics for each test, with an active scene, because SetUp and the member
// `app` run again every time.
class QoSysTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = &app.world.createScene("Scene");
        app.world.setActiveScene(scene);
    }
    // The list is created on demand, so a null pointer is read as an empty list.
    std::vector<std::string> list() const { return QoSys::m_SceneNameList ? *QoSys::m_SceneNameList : std::vector<std::string>{}; }

    apptest::AppWorld app;
    eng::Scene* scene = nullptr;
};

// The first name set also puts DbgMainMenu underneath it, so there is a place to go back to.
TEST_F(QoSysTest, NavigationListKeepsTheDebugMenuAtTheBottom) {
    eng::LogCapture log;
    EXPECT_TRUE(QoSys::IsFirstScene());
    QoSys::SetNextSceneName("MenuTitle");
    EXPECT_EQ(list(), (std::vector<std::string>{"DbgMainMenu", "MenuTitle"}));
    EXPECT_EQ(QoSys::GetNextSceneName(), "MenuTitle");
    QoSys::LoadNextScene();
    EXPECT_TRUE(log.contains("MenuTitleへ遷移"));

    // Going back drops the last entry and loads the one below: DbgMainMenu, MenuTitle becomes
    // DbgMainMenu.
    QoSys::LoadPrevScene();
    EXPECT_TRUE(log.contains("DbgMainMenuへ戻る"));
    EXPECT_EQ(list(), (std::vector<std::string>{"DbgMainMenu"}));
    log.clear();
    QoSys::LoadPrevScene();
    EXPECT_TRUE(log.lines().empty()) << "with one entry left nothing loads";
    EXPECT_EQ(list(), (std::vector<std::string>{"DbgMainMenu"}));

    // From the debug main menu every scene change goes back there and empties the list.
    QoSys::SetFromDbgMainMenu(true);
    QoSys::SetNextSceneName("MainGame");
    QoSys::LoadNextScene();
    EXPECT_TRUE(log.contains("DbgMainMenuへ遷移"));
    EXPECT_TRUE(list().empty());
    // The log was cleared after the first return to the menu, so this line must come from this
    // call, made with an empty list.
    QoSys::LoadPrevScene();
    EXPECT_TRUE(log.contains("DbgMainMenuへ戻る"));
    EXPECT_TRUE(QoSys::IsFirstScene());
}

// 2400 / 1080 is 1.25 times 16 / 9, so the first start takes the size from 5 to 5 / 1.25 = 4.
TEST_F(QoSysTest, StartFitsTheCameraEveryTimeAndMakesTheObjectsOnce) {
    app.world.screen().width = 1080;
    app.world.screen().height = 2400;
    eng::SceneObject* cameraObject = app.world.createObject("Main Camera");
    cameraObject->setTag("MainCamera");
    auto* camera = cameraObject->addComponent<eng::Camera>();
    camera->setOrthographic(true);
    camera->setOrthographicSize(5);

    QoSys::QoSysStart();
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 4.f) << "a screen 1.25 times taller than 16:9";
    eng::SceneObject* system = QoSys::GetGoQoSys();
    eng::SceneObject* ui = QoSys::GetGoQoSysUI();
    ASSERT_NE(system, nullptr);
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(QoSys::GetAppCommon(), nullptr);
    EXPECT_NE(QoSys::GetGoQoSysFadeCanvas(), nullptr);
    EXPECT_NE(QoSys::GetGoTransitionCanvas(), nullptr);

    // The fit works on the camera's present size, so a second start divides again: 4 / 1.25 = 3.2.
    // The system objects, in contrast, must stay the same ones.
    QoSys::QoSysStart();
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 3.2f);
    EXPECT_EQ(QoSys::GetGoQoSys(), system);
    EXPECT_EQ(QoSys::GetGoQoSysUI(), ui);
    int systems = 0, uis = 0;
    // Counting by name finds a second set of objects even if the static pointers still lead to the
    // first.
    for (eng::SceneObject* root : app.world.persistentScene().rootObjects()) {
        systems += root->name() == "QoSys";
        uis += root->name() == "QoSysUI";
    }
    EXPECT_EQ(systems, 1);
    EXPECT_EQ(uis, 1);

    // Debug overlays: the frames-per-second text follows debug mode, the blue background its switch.
    QoSys::SetDebugMode(true);
    QoSys::SetDebugFPS();
    EXPECT_TRUE(QoSys::m_goQoSysDebugFPS->activeSelf());
    QoSys::SetDebugBlueBg(true);
    EXPECT_TRUE(QoSys::m_goQoSysDebugBgBlue->activeSelf());
    // Setting the name does not bring up the title overlay, even in debug mode.
    QoSys::SetDebugTitleName("Menu");
    EXPECT_FALSE(QoSys::m_goQoSysDebugTitle->activeSelf());
}

TEST_F(QoSysTest, SceneCanvasHangsUnderTheSharedUiAndGoesBackToItsScene) {
    QoSys::QoSysStart();
    eng::SceneObject* canvas = app.world.createObject("AppCanvas");
    auto* rect = canvas->addComponent<eng::UiRect>();
    // Anchors, size and scale start out different from what the shared parent should impose, so
    // each check below proves a real change.
    rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->setSizeDelta({300, 200});
    canvas->setLocalScale({2, 2, 2});
    auto* c = canvas->addComponent<eng::Canvas>();

    QoSys::SetAppCanvasParent();
    EXPECT_EQ(QoSys::GetAppCanvas(), canvas);
    EXPECT_EQ(canvas->parent(), QoSys::m_goQoSysAppParentCanvas.get());
    EXPECT_EQ(rect->anchorMin(), eng::Vec2(0, 0));
    EXPECT_EQ(rect->anchorMax(), eng::Vec2(1, 1));
    EXPECT_EQ(rect->sizeDelta(), eng::Vec2(0, 0));
    EXPECT_EQ(canvas->localScale(), eng::Vec3(1, 1, 1));
    EXPECT_TRUE(c->overrideSorting());
    EXPECT_EQ(c->sortingOrder(), 2);

    // Undoes the parenting: the canvas becomes a root again in the active scene, and the pointer
    // to it is cleared.
    QoSys::ResetAppCanvasParent();
    EXPECT_EQ(QoSys::GetAppCanvas(), nullptr);
    EXPECT_EQ(canvas->parent(), nullptr);
    EXPECT_EQ(canvas->scene(), scene) << "unloaded with the scene that is active";
}

}  // namespace
