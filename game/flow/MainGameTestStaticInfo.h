#pragma once
// The static registry of the main game's singletons: the game flow operator, the HUD
// operator, the two stage cameras with their controllers, the runner and the title overlay.
// Entries are checked handles: one whose object is gone reads as null.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"

namespace eng {
class Camera;
class SceneObject;
}  // namespace eng

class MenuTitleOverRay;

namespace Game {

class GmOperator;
class GmCanvasOpe;
class GameCameraController;
class GamePlayerCtrl;

class MainGameTestStaticInfo {
public:
    // Templates loaded by Setup; the game names none.
    static const std::vector<std::string_view> TemplatePaths;
    static std::optional<std::vector<eng::Ref<const eng::SceneObject>>> m_LoadTemplates;

    static eng::Ref<GmOperator> m_GameOperator;
    static eng::Ref<GmCanvasOpe> m_CanvasOpe;
    static eng::Ref<eng::Camera> m_StageCamera;
    static eng::Ref<GameCameraController> m_CameraCtrl;
    static eng::Ref<eng::Camera> m_StageBGCamera;
    static eng::Ref<GameCameraController> m_BGCameraCtrl;
    static eng::Ref<eng::SceneObject> m_Player;
    static eng::Ref<GamePlayerCtrl> m_PlayerCtrl;
    static eng::Ref<MenuTitleOverRay> m_Title;

    static void Setup();

    static void SetOperator(GmOperator* _ope);
    static GmOperator* GetOperator();
    static void SetCanvasOpe(GmCanvasOpe* _ope);
    static GmCanvasOpe* GetCanvasOpe();
    static void SetTitle(MenuTitleOverRay* _title);
    static MenuTitleOverRay* GetTitle();
    // Also registers the camera's GameCameraController (null when it has none).
    static void SetStageCamera(eng::Camera* _cam);
    static eng::Camera* GetStageCamera();
    static GameCameraController* GetCameraCtrl();
    static void SetStageBGCamera(eng::Camera* _cam);
    static eng::Camera* GetStageBGCamera();
    static GameCameraController* GetBGCameraCtrl();
    // Also registers the object's GamePlayerCtrl.
    static void SetPlayer(eng::SceneObject* _player);
    static eng::SceneObject* GetPlayer();
    static GamePlayerCtrl* GetPlayerCtrl();

    // Relayed to the operator (nothing without one).
    static void SetGameOver();
    static void SetGameOver_WaitUIActive(float waitTime, bool isBlackBack);

    static void ResetInfo() {}
    static void CheckGameClear() {}
};

}  // namespace Game
