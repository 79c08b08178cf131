#pragma once
// The app's frame around every scene: the persistent system object "QoSys" with the
// app-wide services, the persistent UI object "QoSysUI" with the shared canvases (fade,
// transition cover, debug overlays), the navigation list of scene names, and the way a scene
// script hangs its own canvas "AppCanvas" under the shared UI.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppCommon.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"


namespace Qos {

class QoSys : public eng::BehaviourOf<QoSys> {
public:
    static constexpr float DefaultScreenWidth = 9;
    static constexpr float DefaultScreenHeight = 16;
    static constexpr std::string_view QoSysName = "QoSys";
    static constexpr std::string_view QoSysUIResourceName = "QoSysUI";
    static constexpr std::string_view QoSysUIResourcePathName = "_Qos/QoSysUI";
    static constexpr std::string_view BgCanvasName = "BgCanvas";
    static constexpr std::string_view AppParentCanvasName = "AppParentCanvas";
    static constexpr std::string_view AppCanvasName = "AppCanvas";
    static constexpr std::string_view AppDebugCanvasName = "AppDebugCanvas";
    static constexpr std::string_view DebugMainMenuName = "DbgMainMenu";
    static constexpr std::string_view DebugBlueBgName = "BgCanvas/BgBlue";
    static constexpr std::string_view DebugTitleName = "AppDebugCanvas/DebugTitleText";
    static constexpr std::string_view DebugFPSName = "AppDebugCanvas/DebugFPSText";
    static constexpr std::string_view App3DRoot = "3D_Root";

    static eng::Ref<eng::SceneObject> m_goQoSys;
    static eng::Ref<eng::SceneObject> m_goQoSysUI;
    static eng::Ref<eng::SceneObject> m_goQoSysAppParentCanvas;
    static eng::Ref<eng::SceneObject> m_goQoSysAppCtrl;
    static eng::Ref<eng::SceneObject> m_goQoSysAppCanvas;
    static eng::Ref<eng::SceneObject> m_goQoSysDebugTitle;
    static eng::Ref<eng::SceneObject> m_goQoSysDebugFPS;
    static eng::Ref<eng::SceneObject> m_goQoSysDebugBgBlue;
    static eng::Ref<AppCommon> m_AppCommon;
    static bool m_IsDebugMode;
    static bool m_IsFromDbgMainMenu;
    static bool m_IsDebugMainGame;
    // Navigation list, the last entry the target; absent until the behaviour starts.
    static std::optional<std::vector<std::string>> m_SceneNameList;

    std::string_view typeName() const override { return "QoSys"; }
    // 60 frames per second, "*** QoSys Start", an empty navigation list.
    void onStart() override;

    // Fits the scene's main camera to the screen, and makes the system and UI objects once.
    static void QoSysStart();

    static void SetDebugMode(bool _flag) { m_IsDebugMode = _flag; }
    // What a menu-like scene does as it starts: "<name> Start" in the log, the shared UI up,
    // the scene's canvas hung under it, its name as the debug title, and the blue debug
    // backdrop shown or hidden.
    static void EnterMenuScene(std::string_view menuName, bool blueBackdrop);
    static bool IsDebugMode() { return m_IsDebugMode; }
    static void SetFromDbgMainMenu(bool _flag) { m_IsFromDbgMainMenu = _flag; }
    static bool IsFromDbgMainMenu() { return m_IsFromDbgMainMenu; }
    static void SetDebugMainGame(bool _flag) { m_IsDebugMainGame = _flag; }
    static bool IsDebugMainGame() { return m_IsDebugMainGame; }

    static eng::SceneObject* GetGoQoSys() { return m_goQoSys.get(); }
    static eng::SceneObject* GetGoQoSysUI() { return m_goQoSysUI.get(); }
    static AppCommon* GetAppCommon() { return m_AppCommon.get(); }
    static std::string_view GetApp3DRoot() { return App3DRoot; }
    static eng::SceneObject* GetGoQoSysFadeCanvas();
    static eng::SceneObject* GetGoTransitionCanvas();

    // --- navigation ---
    static bool IsFirstScene();
    // The bottom entry is always the debug main menu.
    static void SetNextSceneName(std::string_view _sceneName);
    static std::string GetNextSceneName();
    static void LoadNextScene();
    static void LoadPrevScene();
    static void ClearSceneList();

    // --- canvases ---
    static void SetAppCanvasParent();
    static void ResetAppCanvasParent();
    static eng::SceneObject* GetAppCanvas() { return m_goQoSysAppCanvas.get(); }
    static void SetAppCtrl(eng::SceneObject* _go) { m_goQoSysAppCtrl = _go; }
    static eng::SceneObject* GetAppCtrl() { return m_goQoSysAppCtrl.get(); }

    // --- debug overlays ---
    static void SetDebugTitleName(std::string_view _titleName) { (void)_titleName; }
    static void SetDebugFPS();
    static void SetDebugBlueBg(bool _flag);

    // Every static field back to a fresh launch (tests, tools).
    static void ResetStaticState();

private:
    static void loadScene(const std::string& name);
};

}  // namespace Qos
