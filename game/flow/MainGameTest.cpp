/*
 * Steps the main game scene through a small phase machine, one phase at most per update. onStart
 * looks up the scene's objects and ends in Initialize, which puts a fresh operator in place and
 * sets the Start phase; onUpdate then goes through FadeInSet and FadeInWait to Update, where it
 * idles. SetGameOver switches to a timed wait that ends in a transition, and the transition
 * routine winds the operator down before the title's camera and canvases return. The canvas found
 * in onStart gates both Initialize and onUpdate, so without it no phase advances.
 */
#include "game/flow/MainGameTest.h"

#include "app/AppCommon.h"
#include "app/LuTransitionSys.h"
#include "app/QoFade.h"
#include "app/QoSys.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/World.h"
#include "game/flow/GmOperator.h"
#include "game/player/GameParticleGenerator.h"

namespace Game {

namespace {

// The camera the player looks through: an active, enabled camera tagged "MainCamera".
eng::Camera* currentMainCamera(eng::World& world) {
    // The first match in the world's order wins; with no match the result is null, which the users
    // of m_TitleMainCamera test for.
    for (eng::Camera* camera : world.findAll<eng::Camera>())
        if (camera->isActiveAndEnabled() && camera->object().compareTag("MainCamera")) return camera;
    return nullptr;
}

}  // namespace

// The transition is requested with this name as a string, so it must stay equal to the one in
// SetTransitionMainGameTest.
void MainGameTest::onCreate() { registerRoutine("TransitionMainGameTest", &MainGameTest::TransitionMainGameTest); }

void MainGameTest::onStart() {
    eng::World& w = *world();
    if (eng::SceneObject* camera = AppCommon::GetRootCanvas(MenuName, "Main Camera", false)) camera->setActive(true);
    w.renderSettings().skyTint = SkyBoxColor;
    if (eng::SceneObject* light = AppCommon::GetRootCanvas(MenuName, "Directional Light", false)) {
        light->setActive(true);
        m_Light = light->getComponent<eng::Light>();
        // Kept so that SetLightCol(false) can bring the light back after a game over has turned it
        // black.
        if (m_Light) m_StLightColor = m_Light->color();
    }
    // Searched after "Main Camera" is activated, since inactive cameras are skipped. The camera
    // found here is switched off in the Start phase and on again on the way back.
    m_TitleMainCamera = currentMainCamera(w);
    m_AppCanvas = AppCommon::GetRootCanvas(MenuName, "AppCanvas", false);
    m_Root = AppCommon::GetRootCanvas(MenuName, "Root", false);
    if (m_AppCanvas) m_AppCanvas->setActive(true);
    if (m_Root) m_Root->setActive(true);
    m_Ope = object().addComponent<GmOperator>();
    GameParticleGenerator::SetRoot(m_Root.get());
    // Must come last: Initialize returns at once while m_AppCanvas is unset.
    Initialize();
}

void MainGameTest::Initialize() {
    if (!m_AppCanvas) return;
    Qos::QoSys::SetDebugTitleName(MenuName);
    if (m_Ope) {
        // The old operator is gone only at the end of the frame: stop it now so that only
        // the new one ever runs its chain.
        m_Ope->ReleaseForReplace();
        world()->destroy(m_Ope.get());
        m_Ope = object().addComponent<GmOperator>();
    }
    m_MenuPhase = MenuPhase::Start;
}

void MainGameTest::onUpdate() {
    if (!m_AppCanvas) return;
    switch (m_MenuPhase) {
    case MenuPhase::Start:
        // Holds the phase until the canvas and its parents are active, so the cameras are not
        // switched early.
        if (!m_AppCanvas->activeInHierarchy()) break;
        if (m_TitleMainCamera) m_TitleMainCamera->setEnabled(false);
        if (AppCommon::m_LowCanvas) AppCommon::m_LowCanvas->setActive(false);
        m_MenuPhase = MenuPhase::FadeInSet;
        break;
    case MenuPhase::FadeInSet:
        QoFade::SetFadeIn(0.01f);
        m_MenuPhase = MenuPhase::FadeInWait;
        break;
    case MenuPhase::FadeInWait:
        if (QoFade::IsFadeEnd()) {
            eng::log::info("FadeInEnd");
            m_MenuPhase = MenuPhase::Update;
        }
        break;
    case MenuPhase::GameOver:
        m_ResultMoveTimer += deltaTime();
        // The epsilon accepts a sum of frame times that lands just short of the target. With an
        // added time of 0.5 s, a timer counting from 0 in 0.1 s frames gets there on the fifth
        // update.
        if (m_ResultMoveTimer >= GameOverToResultTime + m_AddResultGoTime - eng::Time::kEpsilon) {
            SetTransitionMainGameTest();
            // Leaving the phase keeps the next update from asking for the transition again.
            m_MenuPhase = MenuPhase::None;
        }
        break;
    default:
        break;
    }
}

void MainGameTest::SetGameOver(float addResultGoTime) {
    m_AddResultGoTime = addResultGoTime;
    m_MenuPhase = MenuPhase::GameOver;
}

void MainGameTest::SetTransitionMainGameTest() {
    LuTransitionSys::SetTransition(0.3f, this, "TransitionMainGameTest", false);
}

eng::Routine MainGameTest::TransitionMainGameTest() {
    // Waits for the operator's end routine to finish before the title's camera and canvases are
    // switched back on.
    if (m_Ope) co_await m_Ope->startRoutine(std::string_view("ProcEnd"));
    if (m_TitleMainCamera) m_TitleMainCamera->setEnabled(true);
    if (AppCommon::m_LowCanvas) AppCommon::m_LowCanvas->setActive(true);
    AppCommon::InitAppCanvas();
    // The title's own script takes over from here once it exists.
    LuTransitionSys::SetSceneReset(2);
    if (Qos::QoSys::m_goQoSysAppCanvas) Qos::QoSys::m_goQoSysAppCanvas->setActive(true);
}

void MainGameTest::setSkyTint(bool isDark) {
    const eng::Color sky = SkyBoxColor;
    // Halves only the colour channels and keeps alpha: (0.5, 0.5, 0.5, 0.5) becomes (0.25, 0.25,
    // 0.25, 0.5).
    world()->renderSettings().skyTint = isDark ? eng::Color(sky.r * 0.5f, sky.g * 0.5f, sky.b * 0.5f, sky.a) : sky;
}

void MainGameTest::SetLightCol(bool isGameOver) {
    if (m_Light) m_Light->setColor(isGameOver ? eng::Color(0, 0, 0, 1) : m_StLightColor);
    world()->renderSettings().ambientLight = isGameOver ? eng::Color::white() * 0.6f : eng::Color::white();
    setSkyTint(isGameOver);
}

// Leaves the directional light alone. It writes the same ambient light and sky tint as
// SetLightCol, so the later call of the two decides them.
void MainGameTest::SetLightColRank2(bool isRank2) {
    world()->renderSettings().ambientLight = isRank2 ? eng::Color::white() * 0.7f : eng::Color::white();
    setSkyTint(isRank2);
}

void MainGameTest::OnClick_Button_Game_Start() {
    // Later taps are ignored once the flag is set.
    if (m_IsGameStart) return;
    m_SelectNo = SelectNo::GameStart;
    m_IsGameStart = true;
}

void MainGameTest::OnClick_Button_End() {
    if (m_Ope) m_Ope->ClickNextButton_SetEnd();
}

void MainGameTest::OnClick_Button_DebugButtonOnOff() {
    if (m_Ope) m_Ope->DebugSetDebugButtonChange();
}

void MainGameTest::OnClick_Button_Debug_GameEnd() {
    if (m_Ope) m_Ope->DebugSetEnd();
}

}  // namespace Game
