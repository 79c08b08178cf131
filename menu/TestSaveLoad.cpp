/*
 * Prepares the menu scene in a coroutine, wires four buttons to the save functions and then lets
 * onUpdate step the fade phases. Save, load and delete act at once and refresh the status text;
 * Back only sets m_SelectNo, which onUpdate passes on as the signal to leave.
 */
#include "menu/TestSaveLoad.h"

#include <string>

#include "app/AppCommon.h"
#include "app/QoSys.h"
#include "app/SaveDataManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "menu/MenuPhases.h"
#include "menu/TitleOptionPanel.h"

void TestSaveLoad::onStart() { startRoutine(Start()); }

eng::Routine TestSaveLoad::Start() {
    // The lookups and the wiring below wait for this setup and the one frame it takes.
    co_await PreQoSys();
    eng::World& w = *world();
    m_Texts.clear();
    for (std::string_view name : {"Panel_Exist", "Button_Rank", "Button_Exp"}) {
        eng::SceneObject* go = w.findActive(name);
        eng::SceneObject* text = go ? go->find("Text") : nullptr;
        // A text that is not found still gets a null slot, so the indexes keep matching TextNo.
        m_Texts.emplace_back(text ? text->getComponent<eng::Text>() : nullptr);
    }
    eng::SceneObject* canvas = Qos::QoSys::GetAppCanvas();
    using P = menu::TitleOptionPanel;
    P::WireButton(canvas, "Button_Save", [this] { OnClick_Button_Save(); });
    P::WireButton(canvas, "Button_Load", [this] { OnClick_Button_Load(); });
    P::WireButton(canvas, "Button_Delete", [this] { OnClick_Button_Delete(); });
    P::WireButton(canvas, "Button_Back", [this] { OnClick_Button_Back(); });
    UpdateText();
    m_SelectNo = SelectNo::None;
    // Set last, so the phase leaves None only after the buttons are wired and the text is written.
    m_MenuPhase = MenuPhase::Start;
}

eng::Routine TestSaveLoad::PreQoSys() {
    Qos::QoSys::EnterMenuScene(MenuName, true);
    Qos::QoSys::SetDebugMode(false);
    co_await eng::nextFrame();
}

void TestSaveLoad::PostQoSys() { Qos::QoSys::ResetAppCanvasParent(); }

void TestSaveLoad::UpdateText() {
    if (!m_Texts.empty() && m_Texts[0])
        m_Texts[0]->setText(std::string("SAVE DATA ") + (SaveDataManager::IsExist() ? "ON" : "OFF"));
}

void TestSaveLoad::OnClick_Button_Save() {
    // Game data goes first and the file second; loading runs the two steps in the opposite order.
    AppCommon::SaveGameData();
    SaveDataManager::Save();
    UpdateText();
}

void TestSaveLoad::OnClick_Button_Load() {
    SaveDataManager::Load();
    AppCommon::LoadGameData();
    UpdateText();
}

void TestSaveLoad::OnClick_Button_Delete() {
    SaveDataManager::Delete();
    // Loading again after the delete brings the running game in line with the missing file,
    // instead of leaving the old values in use.
    SaveDataManager::Load();
    AppCommon::LoadGameData();
    UpdateText();
}

void TestSaveLoad::onUpdate() {
    menu::StepFadePhases(m_MenuPhase, FadeTime, m_SelectNo != SelectNo::None, [this] {
        PostQoSys();
        // This flag is off while LoadNextScene is called and on again afterwards, so the order of
        // these calls matters.
        Qos::QoSys::SetFromDbgMainMenu(false);
        Qos::QoSys::SetDebugMode(true);
        Qos::QoSys::SetNextSceneName(NextSceneName[0]);
        Qos::QoSys::LoadNextScene();
        Qos::QoSys::SetFromDbgMainMenu(true);
    });
}
