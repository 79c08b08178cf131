/*
 * Brings up the title set and passes the screen on to the main game or the debug menus. Start()
 * gathers the scene objects, puts the option panel in its closed state, requests the background
 * scenes and sets m_MenuPhase last. That phase is the gate onUpdate() polls behind until the main
 * game's root entry exists. The debug button closes the gate again and leaves the clearing up to
 * TransitionDebug(), which the transition runs by name.
 */
#include "menu/MenuTitle.h"

#include <string>

#include "app/AppCommon.h"
#include "app/LuTransitionSys.h"
#include "app/QoSys.h"
#include "app/QosSimpleAudio.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/flow/MainGameTest.h"
#include "game/player/GameParticleGenerator.h"

// The string must stay equal to the one OnClick_Button_Debug() gives SetTransition, which refers
// to the routine by name.
void MenuTitle::onCreate() { registerRoutine("TransitionDebug", &MenuTitle::TransitionDebug); }

void MenuTitle::onStart() { startRoutine(Start()); }

eng::Routine MenuTitle::Start() {
    eng::World& w = *world();
    if (eng::SceneObject* low = w.findActive("LowCanvas")) AppCommon::SetLowCanvas(low);
    co_await PreQoSys();
    if (eng::SceneObject* system = Qos::QoSys::GetGoQoSys()) m_Audio = system->getComponent<QosSimpleAudio>();
    Qos::QoSys::SetAppCtrl(w.findActive("AppControl"));
    m_TitleLight = w.findActive("Directional Light");
    m_AppCanvas = Qos::QoSys::GetAppCanvas();
    m_BackGroundCanvas = w.findActive("BackGroundCanvas");
    m_Root = w.findActive("Root");
    Game::GameParticleGenerator::Setup();

    m_Gos.clear();
    // Each name adds an entry, found or not, so the indices stay in step with GoNo. This has to
    // run before the Show(..., false) calls below, since findActive would miss an object already
    // hidden.
    for (std::string_view name : GoNames) m_Gos.emplace_back(w.findActive(name));
    // Bounded by the panel's own array, which must not be longer than the eight GoNames.
    for (std::size_t i = 0; i < m_Panel.m_Gos.size(); ++i) m_Panel.m_Gos[i] = m_Gos[i];
    m_Panel.FindSoundMarks(m_AppCanvas.get());
    m_Texts.clear();
    eng::SceneObject* picker = m_Gos[std::size_t(GoNo::Debug_StageNoSelect)].get();
    eng::SceneObject* pickerText = picker ? picker->find("Text") : nullptr;
    m_Texts.emplace_back(pickerText ? pickerText->getComponent<eng::Text>() : nullptr);
    wireButtons();
    menu::TitleOptionPanel::ShowDebugEntry(m_AppCanvas.get());

    m_Panel.Show(GoNo::Debug, false);
    m_ImagesRoutine = startRoutine(UpdateImagesRoutine());
    for (GoNo no : {GoNo::OptionBack, GoNo::Option, GoNo::ConnectionError, GoNo::DialogCredit}) m_Panel.Show(no, false);
    m_Panel.ShowSwitchMarks();
    m_Panel.Show(GoNo::Debug_StageNoSelect, false);
    Initialize();
    if (AppCommon* common = Qos::QoSys::GetAppCommon()) common->LoadScenes();
    m_SelectNo = SelectNo::None;
    // Set last: until then onUpdate() returns at once, so the handover cannot hide objects that
    // are still being looked up here.
    m_MenuPhase = MenuPhase::Start;
}

void MenuTitle::wireButtons() {
    eng::SceneObject* canvas = m_AppCanvas.get();
    using P = menu::TitleOptionPanel;
    P::WireSharedButtons(canvas, *this);
    P::WireButton(canvas, "Button_Debug", [this] { OnClick_Button_Debug(); });
}

eng::Routine MenuTitle::PreQoSys() {
    Qos::QoSys::EnterMenuScene(MenuName, false);
    co_await eng::nextFrame();
}

void MenuTitle::PostQoSys() { Qos::QoSys::ResetAppCanvasParent(); }

void MenuTitle::Initialize() {
    if (m_TitleLight) m_TitleLight->setActive(true);
    if (m_BackGroundCanvas) m_BackGroundCanvas->setActive(true);
    if (m_Root) m_Root->setActive(true);
}

void MenuTitle::onUpdate() {
    // The phase stays at Start after the handover, so the flag is what makes it happen once.
    // Leaving for the debug menus sets the phase to None, which keeps the main game from taking
    // over during that transition.
    if (m_MenuPhase != MenuPhase::Start || m_IsMainGameTestTransition) return;
    AppCommon* common = Qos::QoSys::GetAppCommon();
    if (common && common->GetRootCanvasEntry(AppCommon::LoadSceneNo::MainGame)) {
        m_IsMainGameTestTransition = true;
        OnClick_Button_MainGameTest();
    }
}

void MenuTitle::OnClick_Button_MainGameTest() {
    AppCommon* common = Qos::QoSys::GetAppCommon();
    eng::SceneObject* game = common ? common->GetRootCanvasEntry(AppCommon::LoadSceneNo::MainGame) : nullptr;
    // Checked before anything is hidden, so a call that comes too early leaves the title on
    // screen.
    if (!game) return;
    if (m_TitleLight) m_TitleLight->setActive(false);
    if (m_AppCanvas) m_AppCanvas->setActive(false);
    if (m_BackGroundCanvas) m_BackGroundCanvas->setActive(false);
    if (m_Root) m_Root->setActive(false);
    if (auto* script = game->getComponent<Game::MainGameTest>()) script->Initialize();
    game->setActive(true);
}

void MenuTitle::OnClick_Button_Option() {
    m_Panel.OnClick_Button_Option();
    // Stops the wait begun by Start() or by an earlier opening, so that one at most is running.
    if (m_ImagesRoutine) stopRoutine(m_ImagesRoutine);
    m_ImagesRoutine = startRoutine(UpdateImagesRoutine());
}

eng::Routine MenuTitle::UpdateImagesRoutine() {
    co_await eng::waitUntil([] { return AppCommon::IsMultiTexLoadEnd(); });
}

void MenuTitle::OnClick_Button_Debug() {
    if (LuTransitionSys::IsTransition()) return;
    m_MenuPhase = MenuPhase::None;
    m_SelectNo = SelectNo::Debug;
    // SelectNo::Debug is 1, which picks "DbgMainMenu". The destination is set before the
    // transition that will need it is started.
    LuTransitionSys::SetQosysLoadNextScene(NextSceneName[std::size_t(SelectNo::Debug)], DebugWaitTime);
    LuTransitionSys::SetTransition(DebugCoverTime, this, "TransitionDebug", true);
}

eng::Routine MenuTitle::TransitionDebug() {
    if (m_Audio) m_Audio->SetFadeOut(0.01f);
    AppCommon* common = Qos::QoSys::GetAppCommon();
    if (common) common->UnloadScenes();
    // Polls once a frame until the music fade and the unloading are both over. A missing audio or
    // AppCommon counts as finished, so its absence cannot hold up the transition.
    for (;;) {
        const bool audioIdle = !m_Audio || !m_Audio->IsFadeCtrl();
        if (audioIdle && (!common || common->IsEndUnloadScenes())) break;
        co_await eng::nextFrame();
    }
    PostQoSys();
    Qos::QoSys::SetAppCtrl(nullptr);
}
