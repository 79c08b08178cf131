/*
 * Holds the state that outlives a single scene: references to the persistent system and UI
 * objects, the debug flags and the list of scene names. QoSysStart makes the two objects when they
 * are absent, and the canvas and overlay functions then work on the references it stored, doing
 * nothing where one is null. Navigation is a stack: SetNextSceneName pushes a target,
 * LoadNextScene loads the top, LoadPrevScene pops one and loads what is below. A scene's canvas
 * moves under the shared UI with SetAppCanvasParent and has to be handed back with
 * ResetAppCanvasParent before that scene is left.
 */
#include "app/QoSys.h"

#include "app/AppCommon.h"
#include "app/LuTransitionSys.h"
#include "app/LusScreenShot.h"
#include "app/QoFade.h"
#include "app/QosSimpleAudio.h"
#include "app/SaveDataManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace Qos {

eng::Ref<eng::SceneObject> QoSys::m_goQoSys;
eng::Ref<eng::SceneObject> QoSys::m_goQoSysUI;
eng::Ref<eng::SceneObject> QoSys::m_goQoSysAppParentCanvas;
eng::Ref<eng::SceneObject> QoSys::m_goQoSysAppCtrl;
eng::Ref<eng::SceneObject> QoSys::m_goQoSysAppCanvas;
eng::Ref<eng::SceneObject> QoSys::m_goQoSysDebugTitle;
eng::Ref<eng::SceneObject> QoSys::m_goQoSysDebugFPS;
eng::Ref<eng::SceneObject> QoSys::m_goQoSysDebugBgBlue;
eng::Ref<AppCommon> QoSys::m_AppCommon;
bool QoSys::m_IsDebugMode = false;
bool QoSys::m_IsFromDbgMainMenu = false;
bool QoSys::m_IsDebugMainGame = false;
// Absent and empty differ for onStart, which makes a list only when there is none; IsFirstScene
// treats both as the first scene.
std::optional<std::vector<std::string>> QoSys::m_SceneNameList;

// Drops the references without destroying the objects behind them, so the next QoSysStart makes
// new ones. A static field added to the class needs its reset here too.
void QoSys::ResetStaticState() {
    m_goQoSys = m_goQoSysUI = m_goQoSysAppParentCanvas = m_goQoSysAppCtrl = m_goQoSysAppCanvas = nullptr;
    m_goQoSysDebugTitle = m_goQoSysDebugFPS = m_goQoSysDebugBgBlue = nullptr;
    m_AppCommon = nullptr;
    m_IsDebugMode = m_IsFromDbgMainMenu = m_IsDebugMainGame = false;
    m_SceneNameList.reset();
}

void QoSys::onStart() {
    time().targetFrameRate = 60;
    eng::log::info("*** QoSys Start");
    // Once per app run; a list made earlier (a scene asked for before this start) is kept.
    if (!m_SceneNameList) m_SceneNameList.emplace();
}

namespace {

// The enabled camera tagged "MainCamera" among the active objects of the active scene.
eng::Camera* sceneMainCamera(eng::World& world) {
    eng::Scene* scene = world.activeScene();
    if (!scene) return nullptr;
    // Roots are taken in scene order and the first match wins, so with two tagged cameras the
    // earlier root's camera is used.
    for (eng::SceneObject* root : scene->rootObjects())
        for (eng::Camera* camera : root->getComponentsInChildren<eng::Camera>())
            if (camera->enabled() && camera->object().compareTag("MainCamera")) return camera;
    return nullptr;
}

}  // namespace

void QoSys::QoSysStart() {
    eng::World* world = eng::World::current();
    if (!world) return;

    if (eng::Camera* camera = sceneMainCamera(*world)) {
        const float width = float(world->screen().width), height = float(world->screen().height);
        // The factor applies to the camera's present size, not to a stored original. A 1080 by
        // 1920 screen gives (1920 / 1080) / (16 / 9) = 1 and leaves the size as it is. The test
        // above keeps a screen without a size from dividing by zero.
        if (width > 0 && height > 0)
            camera->setOrthographicSize(camera->orthographicSize() /
                                        ((height / width) / (DefaultScreenHeight / DefaultScreenWidth)));
    }

    // The camera step above runs on every call, but this block runs only while no system object is
    // held, so scenes can call QoSysStart freely without doubling the services.
    if (!m_goQoSys) {
        eng::SceneObject* system = world->createObject(std::string(QoSysName));
        system->addComponent<QoSys>();
        system->addComponent<QoFade>();
        system->addComponent<QosSimpleAudio>();
        system->addComponent<SaveDataManager>();
        system->addComponent<LuTransitionSys>();
        system->addComponent<LusScreenShot>();
        m_AppCommon = system->addComponent<AppCommon>();
        m_goQoSys = system;
        world->makePersistent(*system);
    }

    // Tested apart from the system object: when the template is missing the reference stays null,
    // the error is logged, and the next call tries to load it again.
    if (!m_goQoSysUI) {
        const eng::SceneObject* source = world->resources().loadTemplate(QoSysUIResourcePathName);
        if (!source) {
            eng::log::error("QoSys: the UI template \"" + std::string(QoSysUIResourcePathName) +
                            "\" is missing; no fade, transition cover or debug overlays");
        } else {
            eng::SceneObject* ui = world->instantiate(*source);
            ui->setName(std::string(QoSysUIResourceName));
            world->makePersistent(*ui);
            m_goQoSysUI = ui;
            // Looked up once and kept. A child that is not found leaves its reference null, which
            // is why each later use tests it first.
            m_goQoSysAppParentCanvas = ui->find(AppParentCanvasName);
            m_goQoSysDebugTitle = ui->find(DebugTitleName);
            if (m_goQoSysDebugTitle) m_goQoSysDebugTitle->setActive(false);
            m_goQoSysDebugFPS = ui->find(DebugFPSName);
            if (m_goQoSysDebugFPS) m_goQoSysDebugFPS->setActive(false);
            m_goQoSysDebugBgBlue = ui->find(DebugBlueBgName);
        }
    }
    // Runs on each call, even when the UI already exists, so a backdrop left on by the previous
    // scene is hidden until someone asks for it again.
    SetDebugBlueBg(false);
}

eng::SceneObject* QoSys::GetGoQoSysFadeCanvas() { return m_goQoSysUI ? m_goQoSysUI->find("FadeCanvas") : nullptr; }

eng::SceneObject* QoSys::GetGoTransitionCanvas() {
    return m_goQoSysUI ? m_goQoSysUI->find("TransitionCanvas") : nullptr;
}

// --- navigation ---

bool QoSys::IsFirstScene() { return !m_SceneNameList || m_SceneNameList->empty(); }

// On an empty list the debug main menu goes in first: asking for "A" gives [DbgMainMenu, A], so
// LoadPrevScene from A has somewhere to return to. Names are not checked for duplicates; asking
// for the same scene twice pushes it twice.
void QoSys::SetNextSceneName(std::string_view _sceneName) {
    if (!m_SceneNameList) m_SceneNameList.emplace();
    if (m_SceneNameList->empty()) m_SceneNameList->emplace_back(DebugMainMenuName);
    m_SceneNameList->emplace_back(_sceneName);
}

// Reads the top without removing it; an absent or empty list gives an empty string, which the load
// functions take as nothing to load.
std::string QoSys::GetNextSceneName() {
    return m_SceneNameList && !m_SceneNameList->empty() ? m_SceneNameList->back() : std::string();
}

void QoSys::loadScene(const std::string& name) {
    if (eng::World* world = eng::World::current()) world->sceneLoader().loadAsync(name, eng::LoadMode::Single);
}

void QoSys::LoadNextScene() {
    std::string name = GetNextSceneName();
    // The flag overrides the list: whatever was asked for, the list is emptied and the debug main
    // menu is loaded. The flag itself stays set.
    if (m_IsFromDbgMainMenu) {
        ClearSceneList();
        name = std::string(DebugMainMenuName);
    }
    if (name.empty()) return;
    eng::log::info(name + "へ遷移");
    loadScene(name);
}

void QoSys::LoadPrevScene() {
    std::string name;
    // The top is the scene being left, so it is popped and the one below becomes the target:
    // [DbgMainMenu, A, B] becomes [DbgMainMenu, A] and loads A. With fewer than two entries
    // nothing is popped and, unless the flag below is set, nothing is loaded.
    if (m_SceneNameList && m_SceneNameList->size() >= 2) {
        m_SceneNameList->pop_back();
        name = m_SceneNameList->back();
    }
    if (m_IsFromDbgMainMenu) {
        ClearSceneList();
        name = std::string(DebugMainMenuName);
    }
    if (name.empty()) return;
    eng::log::info(name + "へ戻る");
    loadScene(name);
}

// Leaves an empty list rather than an absent one.
void QoSys::ClearSceneList() {
    if (m_SceneNameList)
        while (!m_SceneNameList->empty()) m_SceneNameList->pop_back();
}

// --- canvases ---

void QoSys::SetAppCanvasParent() {
    eng::World* world = eng::World::current();
    // The parent canvas comes from QoSysStart, so that has to run first; otherwise the scene's
    // canvas stays where it is.
    if (!world || !m_goQoSysAppParentCanvas) return;
    eng::SceneObject* canvas = world->findActive(AppCanvasName);
    if (!canvas) return;
    canvas->setParent(m_goQoSysAppParentCanvas.get(), false);
    if (auto* rect = canvas->getComponent<eng::UiRect>()) {
        // Anchors on opposite corners with no offset and no extra size stretch the canvas over its
        // whole parent.
        rect->setAnchoredPosition3D(eng::Vec3(0, 0, 0));
        rect->setSizeDelta(eng::Vec2(0, 0));
        rect->setAnchors(eng::Vec2(0, 0), eng::Vec2(1, 1));
    }
    canvas->setLocalScale(eng::Vec3(1, 1, 1));
    if (auto* c = canvas->getComponent<eng::Canvas>()) {
        c->setOverrideSorting(true);
        c->setSortingOrder(2);
    }
    // Kept for ResetAppCanvasParent. From here on the canvas hangs under a persistent object and
    // no longer goes away with its scene.
    m_goQoSysAppCanvas = canvas;
}

void QoSys::ResetAppCanvasParent() {
    eng::World* world = eng::World::current();
    eng::SceneObject* canvas = m_goQoSysAppCanvas.get();
    // Call this while the canvas's own scene is still the active one, since that is where it is
    // put.
    if (world && canvas) {
        // Into the active scene as one of its roots, so that it is unloaded with it.
        std::unique_ptr<eng::SceneObject> owned = canvas->detach();
        if (owned) world->adopt(std::move(owned), nullptr, world->activeScene());
    }
    // Cleared even when nothing was moved, so GetAppCanvas gives null afterwards in any case.
    m_goQoSysAppCanvas = nullptr;
}

// --- debug overlays ---

void QoSys::SetDebugFPS() {
    // SetDebugMode changes the flag alone; the overlay follows it when this is called.
    if (m_goQoSysDebugFPS) m_goQoSysDebugFPS->setActive(m_IsDebugMode);
}

void QoSys::EnterMenuScene(std::string_view menuName, bool blueBackdrop) {
    eng::log::info(std::string(menuName) + " Start");
    // The order matters: QoSysStart provides the parent that SetAppCanvasParent needs, and it also
    // hides the blue backdrop, so the backdrop is set after it.
    QoSysStart();
    SetAppCanvasParent();
    SetDebugTitleName(menuName);
    SetDebugBlueBg(blueBackdrop);
}

void QoSys::SetDebugBlueBg(bool _flag) {
    if (m_goQoSysDebugBgBlue) m_goQoSysDebugBgBlue->setActive(_flag);
}

}  // namespace Qos
