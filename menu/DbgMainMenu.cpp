/*
 * Fades a small menu in, waits for one of three buttons, then fades out and loads the scene that
 * button stands for. Start wires the buttons after a frame's wait, the click handlers record and
 * save the choice, and onUpdate feeds it to the shared phase stepper, whose end callback changes
 * scene.
 */
#include "menu/DbgMainMenu.h"

#include <string>

#include "app/AppCommon.h"
#include "app/QoSys.h"
#include "app/SaveDataManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "menu/MenuPhases.h"
#include "menu/TitleOptionPanel.h"

void DbgMainMenu::onStart() { startRoutine(Start()); }

eng::Routine DbgMainMenu::Start() {
    co_await PreQoSys();
    eng::SceneObject* canvas = Qos::QoSys::GetAppCanvas();
    using P = menu::TitleOptionPanel;
    P::WireButton(canvas, "Button_Game_Start", [this] { OnClick_Button_Game_Start(); });
    P::WireButton(canvas, "Button_MenuTitle", [this] { OnClick_Button_MenuTitle(); });
    P::WireButton(canvas, "Button_TestSaveLoad", [this] { OnClick_Button_TestSaveLoad(); });
    m_SelectNo = SelectNo::None;
    m_MenuPhase = MenuPhase::Start;
}

eng::Routine DbgMainMenu::PreQoSys() {
    Qos::QoSys::EnterMenuScene(MenuName, true);
    Qos::QoSys::SetDebugMode(false);
    co_await eng::nextFrame();
}

void DbgMainMenu::PostQoSys() { Qos::QoSys::ResetAppCanvasParent(); }

void DbgMainMenu::Choose(SelectNo no) {
    m_SelectNo = no;
    AppCommon::SaveGameData();
    SaveDataManager::Save();
}

void DbgMainMenu::onUpdate() {
    menu::StepFadePhases(m_MenuPhase, FadeTime, m_SelectNo != SelectNo::None, [this] {
        PostQoSys();
        Qos::QoSys::SetFromDbgMainMenu(false);
        Qos::QoSys::SetDebugMode(true);
        // The stepper leaves Update only once a choice is made, so the index is not the -1 of
        // None.
        Qos::QoSys::SetNextSceneName(NextSceneName[std::size_t(m_SelectNo)]);
        Qos::QoSys::LoadNextScene();
        // Raised only after LoadNextScene, which therefore runs with the flag down.
        if (m_SelectNo != SelectNo::Game_Start) Qos::QoSys::SetFromDbgMainMenu(true);
    });
}
