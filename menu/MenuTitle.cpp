#include "menu/MenuTitle.h"

#include <string>

#include "app/AppCommon.h"
#include "app/QoSys.h"
#include "app/QosSimpleAudio.h"
#include "engine/scene/SceneObject.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/flow/MainGameTest.h"
#include "game/player/GameParticleGenerator.h"

void MenuTitle::onStart() { startRoutine(Start()); }

eng::Routine MenuTitle::Start() {
    eng::World& w = *world();
    AppCommon::SetLowCanvas(w.findActive("LowCanvas"));
    co_await PreQoSys();
    if (eng::SceneObject* system = Qos::QoSys::GetGoQoSys()) m_Audio = system->getComponent<QosSimpleAudio>();
    Qos::QoSys::SetAppCtrl(w.findActive("AppControl"));
    m_TitleLight = w.findActive("Directional Light");
    m_AppCanvas = Qos::QoSys::GetAppCanvas();
    m_BackGroundCanvas = w.findActive("BackGroundCanvas");
    m_Root = w.findActive("Root");
    Game::GameParticleGenerator::Setup();
    Initialize();
    if (AppCommon* common = Qos::QoSys::GetAppCommon()) common->LoadScenes();
    m_SelectNo = SelectNo::None;
    m_MenuPhase = MenuPhase::Start;
}

eng::Routine MenuTitle::PreQoSys() {
    eng::log::info(std::string(MenuName) + " Start");
    Qos::QoSys::QoSysStart();
    Qos::QoSys::SetAppCanvasParent();
    Qos::QoSys::SetDebugTitleName(MenuName);
    Qos::QoSys::SetDebugBlueBg(false);
    co_await eng::nextFrame();
}

void MenuTitle::PostQoSys() { Qos::QoSys::ResetAppCanvasParent(); }

void MenuTitle::Initialize() {
    if (m_TitleLight) m_TitleLight->setActive(true);
    if (m_BackGroundCanvas) m_BackGroundCanvas->setActive(true);
    if (m_Root) m_Root->setActive(true);
}

void MenuTitle::onUpdate() {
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
    if (!game) return;
    if (m_TitleLight) m_TitleLight->setActive(false);
    if (m_AppCanvas) m_AppCanvas->setActive(false);
    if (m_BackGroundCanvas) m_BackGroundCanvas->setActive(false);
    if (m_Root) m_Root->setActive(false);
    if (auto* script = game->getComponent<Game::MainGameTest>()) script->Initialize();
    game->setActive(true);
}
