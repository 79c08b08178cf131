/*
 * Holds the main game's shared objects in static handles, so that code without a reference to them
 * can reach them. Setters replace an entry and accept null to clear it; the camera and player
 * setters also look up the matching controller component and store it beside the object. Getters
 * hand out raw pointers that may be null, so callers test them on each use. The game over calls
 * fetch the operator at that moment and pass their arguments on unchanged.
 */
#include "game/flow/MainGameTestStaticInfo.h"

#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "game/camera/GameCameraController.h"
#include "game/flow/GmOperator.h"
#include "game/hud/GmCanvasOpe.h"
#include "game/player/GamePlayerCtrl.h"
#include "menu/MenuTitleOverRay.h"

namespace Game {

const std::vector<std::string_view> MainGameTestStaticInfo::TemplatePaths = {};
std::optional<std::vector<eng::Ref<const eng::SceneObject>>> MainGameTestStaticInfo::m_LoadTemplates;
eng::Ref<GmOperator> MainGameTestStaticInfo::m_GameOperator;
eng::Ref<GmCanvasOpe> MainGameTestStaticInfo::m_CanvasOpe;
eng::Ref<eng::Camera> MainGameTestStaticInfo::m_StageCamera;
eng::Ref<GameCameraController> MainGameTestStaticInfo::m_CameraCtrl;
eng::Ref<eng::Camera> MainGameTestStaticInfo::m_StageBGCamera;
eng::Ref<GameCameraController> MainGameTestStaticInfo::m_BGCameraCtrl;
eng::Ref<eng::SceneObject> MainGameTestStaticInfo::m_Player;
eng::Ref<GamePlayerCtrl> MainGameTestStaticInfo::m_PlayerCtrl;
eng::Ref<MenuTitleOverRay> MainGameTestStaticInfo::m_Title;

// The list is created even without a current world, so after this call it exists but may be empty.
// A repeated call keeps the list and appends to it.
void MainGameTestStaticInfo::Setup() {
    if (!m_LoadTemplates) m_LoadTemplates.emplace();
    eng::World* world = eng::World::current();
    if (!world) return;
    // Paths that yield no template are skipped, so the list holds no null entries and its indices
    // need not match those of TemplatePaths.
    for (std::string_view path : TemplatePaths)
        if (const eng::SceneObject* t = world->resources().loadTemplate(path)) m_LoadTemplates->push_back(t);
}

void MainGameTestStaticInfo::SetOperator(GmOperator* _ope) { m_GameOperator = _ope; }
GmOperator* MainGameTestStaticInfo::GetOperator() { return m_GameOperator.get(); }
void MainGameTestStaticInfo::SetCanvasOpe(GmCanvasOpe* _ope) { m_CanvasOpe = _ope; }
GmCanvasOpe* MainGameTestStaticInfo::GetCanvasOpe() { return m_CanvasOpe.get(); }
void MainGameTestStaticInfo::SetTitle(MenuTitleOverRay* _title) { m_Title = _title; }
MenuTitleOverRay* MainGameTestStaticInfo::GetTitle() { return m_Title.get(); }

void MainGameTestStaticInfo::SetStageCamera(eng::Camera* _cam) {
    m_StageCamera = _cam;
    // The controller is looked up once, here: one added to the camera's object later is found only
    // when the camera is registered again. A null camera, or one without an owner, clears the
    // controller too, so the pair never mixes two cameras.
    m_CameraCtrl = _cam && _cam->owner() ? _cam->owner()->getComponent<GameCameraController>() : nullptr;
}
eng::Camera* MainGameTestStaticInfo::GetStageCamera() { return m_StageCamera.get(); }
GameCameraController* MainGameTestStaticInfo::GetCameraCtrl() { return m_CameraCtrl.get(); }

void MainGameTestStaticInfo::SetStageBGCamera(eng::Camera* _cam) {
    m_StageBGCamera = _cam;
    // The background camera keeps its own pair of entries, so registering it leaves the stage
    // camera's controller untouched.
    m_BGCameraCtrl = _cam && _cam->owner() ? _cam->owner()->getComponent<GameCameraController>() : nullptr;
}
eng::Camera* MainGameTestStaticInfo::GetStageBGCamera() { return m_StageBGCamera.get(); }
GameCameraController* MainGameTestStaticInfo::GetBGCameraCtrl() { return m_BGCameraCtrl.get(); }

void MainGameTestStaticInfo::SetPlayer(eng::SceneObject* _player) {
    m_Player = _player;
    // Replaced together with the object, so a controller of the previous player is not left
    // behind.
    m_PlayerCtrl = _player ? _player->getComponent<GamePlayerCtrl>() : nullptr;
}
eng::SceneObject* MainGameTestStaticInfo::GetPlayer() { return m_Player.get(); }
GamePlayerCtrl* MainGameTestStaticInfo::GetPlayerCtrl() { return m_PlayerCtrl.get(); }

void MainGameTestStaticInfo::SetGameOver() {
    if (GmOperator* ope = GetOperator()) ope->SetGameOver();
}

void MainGameTestStaticInfo::SetGameOver_WaitUIActive(float waitTime, bool isBlackBack) {
    if (GmOperator* ope = GetOperator()) ope->SetGameOver_WaitTime(waitTime, isBlackBack);
}

}  // namespace Game
