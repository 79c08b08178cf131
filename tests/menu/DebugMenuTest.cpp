/*
 * Drives the debug screens through their real scenes by clicking buttons and reading back the
 * shared state, the save file and the colours or texts on the canvas. Each test boots an app of
 * its own, and the shared helper opens a scene and runs it until its script waits for input,
 * because a click is only meaningful from then on. Scene changes take several frames, so the tests
 * poll for the new scene with a frame limit.
 */
#include <gtest/gtest.h>

#include "app/QoSys.h"
#include "app/SaveDataManager.h"
#include "engine/core/Log.h"
#include "engine/resources/SceneLoader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GD_StageList.h"
#include "menu/DbgMainMenu.h"
#include "menu/DebugSet.h"
#include "menu/MenuTitleOverRay.h"
#include "menu/TestSaveLoad.h"
#include "tests/menu/MenuTestWorld.h"

namespace {

// A booted app that can go straight to one debug scene without passing through the menus before
// it.
struct DebugScreen : menutest::BootedApp {
    template <class Script>
    Script* open(std::string_view scene) {
        // Single mode replaces the scenes that are open, so the search below finds the script of
        // the requested screen.
        EXPECT_TRUE(world.sceneLoader().loadNow(scene, eng::LoadMode::Single)) << scene;
        Script* script = nullptr;
        reach([&] {
            // Looked up again on each try, since the script may not exist yet; the last one found
            // is what the helper returns.
            script = world.findFirst<Script>();
            return script && script->m_MenuPhase == Script::MenuPhase::Update;
        }, 300);
        // Does not stop the test, so a script that was found but never got ready is still
        // returned. Callers check only for null.
        EXPECT_TRUE(script && script->m_MenuPhase == Script::MenuPhase::Update) << scene << " never waited for a choice";
        return script;
    }
    eng::SceneObject* canvas() { return Qos::QoSys::GetAppCanvas(); }
};

TEST(DbgMainMenuTest, ChoosingTheTitleSavesThenEveryLaterSceneChangeReturnsHere) {
    DebugScreen app;
    DbgMainMenu* menu = app.open<DbgMainMenu>("DbgMainMenu");
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(SaveDataManager::IsExist());
    app.click(app.canvas(), "Button_MenuTitle");
    EXPECT_TRUE(SaveDataManager::IsExist()) << "the choice is saved at once";
    ASSERT_TRUE(app.reach([&app] { return app.world.findScene("MenuTitle") != nullptr; }, 120));
    EXPECT_TRUE(Qos::QoSys::IsFromDbgMainMenu());
    EXPECT_TRUE(Qos::QoSys::IsDebugMode());

    // Opened after the title has loaded, so the transition line checked below must come from the
    // second scene change.
    eng::LogCapture log;
    // Asks for a different scene on purpose: having come from the debug menu, the app must go back
    // there instead.
    Qos::QoSys::SetNextSceneName("TestSaveLoad");
    Qos::QoSys::LoadNextScene();
    EXPECT_TRUE(log.contains("DbgMainMenuへ遷移"));
    ASSERT_TRUE(app.reach([&app] { return app.world.findScene("DbgMainMenu") != nullptr; }, 60));
}

TEST(DebugSetTest, StageButtonsAreBuiltOnceAndButtonFivePicksStageFive) {
    DebugScreen app;
    DebugSet* set = app.open<DebugSet>("TestSetting");
    ASSERT_NE(set, nullptr);
    eng::SceneObject* content = AppCommon::GetChildSceneObject(app.canvas(), "StageSelectContent");
    ASSERT_NE(content, nullptr);
    const std::size_t stages = Game::GD_StageList::GetDataLists().size();
    // Button 5 is clicked further down, so the list must be long enough to have one.
    ASSERT_GT(stages, 5u);
    EXPECT_EQ(content->children().size(), stages);
    // Entering the screen's start phase again builds nothing more.
    set->m_MenuPhase = DebugSet::MenuPhase::Start;
    // One step is enough to run the start phase set above; a second build would show as extra
    // children.
    app.world.step();
    EXPECT_EQ(content->children().size(), stages);

    app.click(app.canvas(), "Button_DebugStageSelect");
    EXPECT_TRUE(app.shown(app.canvas(), "DebugStageSelect")) << "the picker opens";
    app.click(content, "StageNoButton_5");
    // The stored number counts from 0 and the getter from 1, so button 5 stores 4 and reads back
    // as 5.
    EXPECT_EQ(AppCommon::m_StageNo, 4);
    EXPECT_EQ(AppCommon::GetStageNo(), 5);
    eng::SceneObject* shown = AppCommon::GetChildSceneObject(app.canvas(), "DebugStageSelect")->find("Text");
    EXPECT_EQ(shown->getComponent<eng::Text>()->text(), "5");
    EXPECT_EQ(MenuTitleOverRay::StageNoText(AppCommon::GetStageNo()), "05") << "as the overlay will show it";
}

TEST(DebugSetTest, SwitchesColourTheChosenSideAndSetTheDebugFlags) {
    DebugScreen app;
    DebugSet* set = app.open<DebugSet>("TestSetting");
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(AppCommon::DebugIsDebugStage) << "the screen turns the debug stage on";
    struct Case {
        const char* button;
        bool resultText;
        bool debugStage;
        // Indices into the screen's images: the side that must turn to the chosen colour and the
        // side that must lose it.
        int yellow, white;
    };
    // The order matters, because the flags carry over from one case to the next. The second case
    // turns the result text off, so the two after it expect it to be still off while the debug
    // stage goes off and on again.
    for (Case c : {Case{"ReseltText/endOn", true, true, 0, 1}, Case{"ReseltText/endOff", false, true, 1, 0},
                   Case{"DebugStage/endOff", false, false, 5, 4}, Case{"DebugStage/endOn", false, true, 4, 5}}) {
        eng::SceneObject* force = app.world.findActive("Debug_ForceCheck");
        ASSERT_NE(force, nullptr);
        eng::SceneObject* go = force->find(c.button);
        ASSERT_NE(go, nullptr) << c.button;
        go->getComponent<eng::Button>()->click();
        EXPECT_EQ(AppCommon::DebugIsResultTextOn, c.resultText) << c.button;
        EXPECT_EQ(AppCommon::DebugIsDebugStage, c.debugStage) << c.button;
        EXPECT_EQ(set->m_Images[std::size_t(c.yellow)]->color(), DebugSet::Chosen) << c.button;
        EXPECT_EQ(set->m_Images[std::size_t(c.white)]->color(), DebugSet::NotChosen) << c.button;
    }
}

TEST(DebugSetTest, DeletingWithoutASaveFileOnlyColoursTheButtonBlack) {
    DebugScreen app;
    DebugSet* set = app.open<DebugSet>("TestSetting");
    ASSERT_NE(set, nullptr);
    // A value that exists only in memory. Were the missing file read back or the progress reset,
    // the 6 would be gone.
    AppCommon::m_StageNo = 6;
    ASSERT_FALSE(SaveDataManager::IsExist());
    app.click(app.canvas(), "SaveDataDelete");
    EXPECT_EQ(AppCommon::m_StageNo, 6) << "nothing was read back";
    EXPECT_EQ(set->m_Images[std::size_t(DebugSet::ImageNo::SaveDataDelete)]->color(), (eng::Color{0, 0, 0, 1}));

    // With a file, the progress goes with it.
    AppCommon::SaveGameData();
    ASSERT_TRUE(SaveDataManager::Save());
    app.click(app.canvas(), "SaveDataDelete");
    EXPECT_FALSE(SaveDataManager::IsExist());
    // This time the progress is reset to 0, where the click without a file left it at 6.
    EXPECT_EQ(AppCommon::m_StageNo, 0);
}

TEST(DebugSetTest, StartLeavesForTheTitleBehindTheCover) {
    DebugScreen app;
    ASSERT_NE(app.open<DebugSet>("TestSetting"), nullptr);
    app.click(app.canvas(), "Button_Start");
    ASSERT_TRUE(app.reach([&app] { return app.world.findScene("MenuTitle") != nullptr; }, 300));
}

TEST(TestSaveLoadTest, SaveLoadDeleteAndTheExistText) {
    DebugScreen app;
    TestSaveLoad* test = app.open<TestSaveLoad>("TestSaveLoad");
    ASSERT_NE(test, nullptr);
    // Belongs to the open scene, so it is read only until the back button leaves the screen.
    eng::Text* exist = test->m_Texts[0].get();
    ASSERT_NE(exist, nullptr);
    EXPECT_EQ(exist->text(), "SAVE DATA OFF");
    AppCommon::m_StageNo = 3;
    app.click(app.canvas(), "Button_Save");
    EXPECT_EQ(exist->text(), "SAVE DATA ON");
    // Overwrites the saved 3 in memory, so that finding 3 again proves the load took it from the
    // file.
    AppCommon::m_StageNo = 9;
    app.click(app.canvas(), "Button_Load");
    EXPECT_EQ(AppCommon::m_StageNo, 3);
    app.click(app.canvas(), "Button_Delete");
    EXPECT_EQ(exist->text(), "SAVE DATA OFF");
    EXPECT_EQ(AppCommon::m_StageNo, 0);
    app.click(app.canvas(), "Button_Back");
    ASSERT_TRUE(app.reach([&app] { return app.world.findScene("DbgMainMenu") != nullptr; }, 120));
    EXPECT_TRUE(Qos::QoSys::IsFromDbgMainMenu());
}

}  // namespace
