/*
 * Takes a stage from build to teardown through calls made from outside. SetInfo attaches the
 * builder, without which ProcResourceLoad returns at once; ProcResourceLoad then creates the
 * runner first and the course after him. StartProc launches the start effect as a routine, and
 * IsProcUpdate lets the caller poll for its end. While the game runs, ProcTouch turns the touch
 * phase into calls on the runner. The camera controllers and the HUD are fetched from
 * MainGameTestStaticInfo at each use, and a missing one is skipped silently.
 */
#include "game/flow/GmObjOpe.h"

#include <algorithm>

#include "app/LusInputController.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/camera/GameCameraController.h"
#include "game/flow/GmOperator.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "game/hud/GmCanvasOpe.h"
#include "game/player/GamePlayerCtrl.h"
#include "game/player/GmBouquetModelCtrl.h"
#include "game/stage/GmObjCreate.h"

namespace Game {

namespace {

// Null when the root, its FrontRoot or the named object is missing, or when that object carries no
// camera, so callers must accept a null result.
eng::Camera* frontRootCamera(eng::SceneObject* root, std::string_view name) {
    eng::SceneObject* front = root ? root->find("FrontRoot") : nullptr;
    eng::SceneObject* cam = front ? front->find(name) : nullptr;
    return cam ? cam->getComponent<eng::Camera>() : nullptr;
}

}  // namespace

GmObjCreate* GmObjOpe::GetCreateMethod() const { return m_CreateMethod.get(); }
GamePlayerCtrl* GmObjOpe::GetPlayerCtrl() const { return m_PlayerCtrl.get(); }
void GmObjOpe::SetPlayerCtrl(GamePlayerCtrl* ctrl) { m_PlayerCtrl = ctrl; }

// Checks in the order of the build, so the first missing piece is the one reported. The builder's
// own answer counts only once a runner exists.
std::string GmObjOpe::GetUnfinishableReason() const {
    if (!m_CreateMethod) return "there is no stage builder";
    if (!m_PlayerCtrl)
        return "the runner template \"" + std::string(GmObjCreate::PlayerPath) + std::string(GmObjCreate::PlayerName) +
               "\" is missing or broken, so there is no runner";
    return m_CreateMethod->GetUnfinishableReason();
}

GmBouquetModelCtrl* GmObjOpe::startBouquet() const {
    return m_CreateMethod ? m_CreateMethod->GetStBouquet() : nullptr;
}

void GmObjOpe::SetInfo(GmOperator* ope) {
    m_Operation = ope;
    m_CreateMethod = object().addComponent<GmObjCreate>();
    m_CreateMethod->SetInfo();
    eng::SceneObject* root = ope ? ope->GetRootTransform() : nullptr;
    m_StageCamera = frontRootCamera(root, "StageCamera");
    MainGameTestStaticInfo::SetStageCamera(m_StageCamera.get());
    MainGameTestStaticInfo::SetStageBGCamera(frontRootCamera(root, "StageCamera_StageBG"));
    if (eng::SceneObject* front = root ? root->find("FrontRoot") : nullptr)
        if (eng::SceneObject* target = front->find("StageCameraTarget")) target->setPosition(eng::Vec3(0, 0, 0));
    // The debug tap-area checker ("Image_TapAreaCheck") is kept by the game but never used.
}

// The runner is made before the course, and the camera is told whom to follow before its start
// info is set. Without a runner the camera steps are skipped but the course is still built;
// GetUnfinishableReason then gives the cause.
void GmObjOpe::ProcResourceLoad() {
    if (!m_CreateMethod) return;
    m_Player = m_CreateMethod->CreatePlayer();
    if (m_Player) {
        m_PlayerCtrl = m_Player->addComponent<GamePlayerCtrl>();
        GameCameraController* camera = MainGameTestStaticInfo::GetCameraCtrl();
        if (camera) {
            camera->SetCameraMove(m_Player.get(), false);
            camera->SetIsLockCameraMoveX(false);
            camera->SetStartInfo();
        }
        if (GameCameraController* bg = MainGameTestStaticInfo::GetBGCameraCtrl()) bg->SetStartInfo();
        MainGameTestStaticInfo::SetPlayer(m_Player.get());
    }
    m_CreateMethod->ProcResourceLoad();
    m_CreateMethod->SetCreate();
}

void GmObjOpe::SetResourceAfterLoad() {
    if (m_PlayerCtrl) m_PlayerCtrl->SetStartInfo();
    // The bouquet stays hidden from here until ProcStartEff switches it on.
    if (GmBouquetModelCtrl* bouquet = startBouquet()) bouquet->object().setActive(false);
}

void GmObjOpe::ProcGameStart() {
    if (m_PlayerCtrl) m_PlayerCtrl->SetStart();
    if (GameCameraController* camera = MainGameTestStaticInfo::GetCameraCtrl()) camera->SetCameraCtrlSetStart();
}

void GmObjOpe::StartProc(GmProcNo no) {
    if (no != GmProcNo::StartEff) return;
    // Cleared before the routine starts, so that a poll cannot see the end of an earlier stage's
    // effect.
    IsProcNoEndCheck[std::size_t(GmProcNo::StartEff)] = false;
    startRoutine(ProcStartEff());
}

// True once the step has ended, not while it is running. The range test makes Max (2) answer false
// instead of reading past the two flags.
bool GmObjOpe::IsProcUpdate(GmProcNo no) const {
    const auto i = std::size_t(no);
    return i < IsProcNoEndCheck.size() && IsProcNoEndCheck[i];
}

// Stores the press position, which stays fixed for the whole drag; ProcTouch passes it on together
// with the current position.
void GmObjOpe::touchBegin() {
    m_IsInputAgree = true;
    m_TapPosion = LusInputController::GetTouchPosition(0);
    if (m_PlayerCtrl) m_PlayerCtrl->SetTouchBegin();
}

void GmObjOpe::ProcTouch() {
    using TouchInfo = LusInputController::TouchInfo;
    const TouchInfo phase = LusInputController::GetTouch(false);
    const bool isGame = m_Operation && m_Operation->m_IsGame;
    if (phase == TouchInfo::Began && isGame) touchBegin();
    if (m_IsStartSkipBegan) {
        // A finger already down when play started (the title tap) counts as a fresh press.
        m_IsStartSkipBegan = false;
        if (isGame) touchBegin();
    }
    // Moves reach the runner only between a touchBegin and the next Ended, so a drag that began
    // outside play does not steer him.
    if ((phase == TouchInfo::Moved || phase == TouchInfo::Stationary) && m_IsInputAgree) {
        if (m_PlayerCtrl) m_PlayerCtrl->SetTouchStationaryAndMove(m_TapPosion, LusInputController::GetTouchPosition(0));
    } else if (phase == TouchInfo::Ended) {
        m_IsInputAgree = false;
        if (m_PlayerCtrl) m_PlayerCtrl->SetTouchEnd();
    }
}

// Runs for about 1.9 s: 1.0 s showing the bouquet, 0.5 s of flight, then 0.4 s of camera swing.
// One frame later the end flag is set.
eng::Routine GmObjOpe::ProcStartEff() {
    GmCanvasOpe* hud = MainGameTestStaticInfo::GetCanvasOpe();
    if (GmBouquetModelCtrl* bouquet = startBouquet()) bouquet->object().setActive(true);
    if (hud) {
        hud->SetFlowerGaugeModelActive(true);
        hud->StEff_SetStBouquetBG(true);
    }
    co_await eng::waitSeconds(1.0);

    co_await PrcoBouquetMove();

    // Fetched again because the plain pointer from before the waits may be out of date by now.
    hud = MainGameTestStaticInfo::GetCanvasOpe();
    if (hud) hud->StEff_SetStBouquetBG(false);
    GameCameraController* camera = MainGameTestStaticInfo::GetCameraCtrl();
    if (camera) camera->SetStartCam(StartCamTime);
    if (GameCameraController* bg = MainGameTestStaticInfo::GetBGCameraCtrl()) bg->SetStartCam(StartCamTime);
    if (camera && m_Player) camera->SetMoveTargetPopOutMove(m_Player->position(), StartCamTime);
    co_await eng::waitSeconds(StartCamTime);

    co_await eng::nextFrame();
    IsProcNoEndCheck[std::size_t(GmProcNo::StartEff)] = true;
}

// Where the start bouquet must stand so that the HUD camera shows it over the recipe gauge:
// on the camera's ray through the gauge, at the bouquet's own depth (the gauge lies on the
// HUD canvas, nearer to the camera than the bouquet).
eng::Vec3 GmObjOpe::BouquetTargetOverGauge(const eng::Camera* hudCamera, const eng::Vec3& bouquet, const eng::Vec3& gauge) {
    if (!hudCamera) return eng::Vec3(bouquet.x, gauge.y, bouquet.z);
    const eng::Vec3 eye = hudCamera->object().position();
    const eng::Vec3 forward = hudCamera->object().forward();
    // Depths are measured along the viewing direction, not as straight distances to the eye.
    const float gaugeDepth = glm::dot(gauge - eye, forward);
    const float bouquetDepth = glm::dot(bouquet - eye, forward);
    // A gauge level with the camera or behind it gives no usable ray, and the division below would
    // blow up or flip the sign.
    if (gaugeDepth <= 1e-4f) return eng::Vec3(bouquet.x, gauge.y, bouquet.z);
    // With the eye at the origin looking along +z, a gauge at (1, 2, 4) and a bouquet at depth 8
    // give a factor of 2 and the target (2, 4, 8).
    return eye + (gauge - eye) * (bouquetDepth / gaugeDepth);
}

eng::Routine GmObjOpe::PrcoBouquetMove() {
    const float duration = BouquetMoveTime;
    float t = 0;
    GmCanvasOpe* hud = MainGameTestStaticInfo::GetCanvasOpe();
    eng::Ref<GmBouquetModelCtrl> bouquet = startBouquet();
    if (bouquet) {
        // The bouquet flies into the recipe gauge and shrinks to the bar's height, then goes:
        // during play it would hide the course below the gauges.
        eng::SceneObject& go = bouquet->object();
        const eng::Vec3 p = go.position();
        // Without a HUD the gauge position falls back to the bouquet's own, and the null camera
        // then makes the target equal to it, so the bouquet shrinks in place.
        const eng::Vec3 gauge = hud ? hud->GetFlowerGaugeModelPos() : p;
        const eng::Vec3 target = BouquetTargetOverGauge(hud ? hud->m_BGCamera.get() : nullptr, p, gauge);
        auto& tweens = world()->tweens();
        tweens.moveTo(go, target, duration, eng::Easing::EaseOutQuint);
        const eng::Vec3 small(BouquetEndScale, BouquetEndScale, BouquetEndScale);
        for (std::size_t i = 0; i < 2 && i < go.childCount(); ++i)
            tweens.scaleTo(*go.child(i), small, duration, eng::Easing::EaseOutQuint);
    }
    eng::Ref<eng::Image> backing = hud ? hud->StEff_GetStBouquetBG() : nullptr;
    eng::Color c = backing ? backing->color() : eng::Color::white();
    for (;;) {
        // Clamped so that the last pass lands exactly on the duration and the end test is met.
        t = std::min(duration, t + deltaTime());
        // The backing fades out in the first 0.25 s, half the flight: alpha is 0.5 at t = 0.125
        // and stays 0 from 0.25 on.
        c.a = t < 0.25f ? 1 - 4 * t : 0;
        if (backing) backing->setColor(c);
        if (bouquet) bouquet->UpdateBouquet();
        if (t >= duration) {
            if (bouquet) bouquet->object().setActive(false);
            co_return;
        }
        co_await eng::nextFrame();
    }
}

eng::Routine GmObjOpe::DestroyData() {
    // Armed again so that a finger held down into the next stage counts as a press there.
    m_IsStartSkipBegan = true;
    if (m_CreateMethod) m_CreateMethod->ProcReset();
    if (m_PlayerCtrl) m_PlayerCtrl->ProcDestroy();
    GameCameraController* camera = MainGameTestStaticInfo::GetCameraCtrl();
    if (camera) camera->ResetCameraParam();
    if (GameCameraController* bg = MainGameTestStaticInfo::GetBGCameraCtrl()) bg->ResetCameraParam();
    if (camera) camera->StopCameraMoveTarget();
    m_IsInputAgree = false;
    co_await eng::nextFrame();
}

void GmObjOpe::SetProcGoalIn() {
    if (GmBouquetModelCtrl* bouquet = startBouquet()) bouquet->object().setActive(false);
}

// Only switches the objects off; the builder's lists keep their entries.
void GmObjOpe::ProcStageObjDisable() {
    if (!m_CreateMethod) return;
    for (const auto& placed : m_CreateMethod->GetStageSetObjectList())
        if (placed) placed->setActive(false);
    for (const auto& section : m_CreateMethod->GetStageList())
        if (section) section->setActive(false);
}

// Null for a negative id or one past the end of the list. The sign is tested before the cast,
// which would turn -1 into a huge index.
std::shared_ptr<eng::Material> GmObjOpe::GetFlowerMat(int id) const {
    if (!m_CreateMethod || id < 0) return nullptr;
    const auto& mats = m_CreateMethod->GetFlowerMatList();
    return std::size_t(id) < mats.size() ? mats[std::size_t(id)] : nullptr;
}

void GmObjOpe::ReleaseForReplace() {
    // Comes first so that a suspended start effect cannot resume once the runner and builder are
    // gone.
    stopAllRoutines();
    if (m_CreateMethod) {
        // The builder clears its course while it still exists; only then is it destroyed.
        m_CreateMethod->ProcReset();
        world()->destroy(m_CreateMethod.get());
    }
    if (m_Player) world()->destroy(m_Player.get());
}

}  // namespace Game
