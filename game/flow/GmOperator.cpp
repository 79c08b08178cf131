/*
 * Runs the main game as one chain of frame routines, registered by name in onCreate and begun by
 * ProcStart. The first stage goes through load, title, start effect and the endless OpeProc loop.
 * Later stages come from SetGameClear or SetGameOver, then a tap through SetEndProc and
 * SetNextStage to ProcNextStageStart, while that same OpeProc loop keeps running. m_IsGame is the
 * shared gate: touch and game over count only while it is set, and m_IsEndWait opens the tap that
 * leaves the result. ResourceLoad has to finish before the title wait, because it decides whether
 * the stage can be played.
 */
#include "game/flow/GmOperator.h"

#include "app/AppCommon.h"
#include "app/GameSounds.h"
#include "app/LuTransitionSys.h"
#include "app/SaveDataManager.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/resources/SceneLoader.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "game/data/FlowerColors.h"
#include "game/data/GD_StageList.h"
#include "game/flow/GmObjOpe.h"
#include "game/flow/MainGameTest.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "game/flow/StageCannotFinish.h"
#include "game/hud/GmCanvasOpe.h"
#include "menu/MenuTitleOverRay.h"

namespace Game {

namespace {

// Routine names (g++ 12 cannot take string literals into co_await expressions).
constexpr std::string_view kResourceLoad = "ResourceLoad";
constexpr std::string_view kTitleWait = "TitleWait";
constexpr std::string_view kIsGameStart = "IsGameStart";
constexpr std::string_view kOpeProc = "OpeProc";
constexpr std::string_view kProcEnd = "ProcEnd";
constexpr std::string_view kProcNextStageStart = "ProcNextStageStart";
constexpr std::string_view kProcNextStage = "ProcNextStage";
constexpr std::string_view kProcAllResetCoroutine = "ProcAllResetCoroutine";
constexpr std::string_view kTutorial = "Tutorial";

// Arguments of "IsGameStart" with the start effect. (An initializer list inside a co_await
// expression does not compile on g++ 12.)
eng::RoutineArgs withStartEffect() { return eng::RoutineArgs{true}; }

// A null object gives a null camera, so the result of a lookup can be passed in unchecked.
eng::Camera* cameraOf(eng::SceneObject* object) { return object ? object->getComponent<eng::Camera>() : nullptr; }

eng::Camera* frontRootCamera(eng::SceneObject* root, std::string_view name) {
    if (!root) return nullptr;
    eng::SceneObject* front = root->find("FrontRoot");
    return front ? cameraOf(front->find(name)) : nullptr;
}

}  // namespace

GmOperator::GmOperator() : FlowerColors(FlowerColorTable) {}

// Names must be registered before the chain starts, since the routines start each other by name.
// IsGameStart is the one registered routine with a parameter, so a lambda unpacks it from the
// argument list.
void GmOperator::onCreate() {
    registerRoutine(std::string(kResourceLoad), &GmOperator::ResourceLoad);
    registerRoutine(std::string(kTitleWait), &GmOperator::TitleWait);
    registerRoutine(std::string(kIsGameStart), [this](const eng::RoutineArgs& args) {
        return IsGameStart(eng::routineArg<bool>(args, 0, true));
    });
    registerRoutine(std::string(kOpeProc), &GmOperator::OpeProc);
    registerRoutine(std::string(kProcEnd), &GmOperator::ProcEnd);
    registerRoutine(std::string(kProcNextStageStart), &GmOperator::ProcNextStageStart);
    registerRoutine(std::string(kProcNextStage), &GmOperator::ProcNextStage);
    registerRoutine(std::string(kProcAllResetCoroutine), &GmOperator::ProcAllResetCoroutine);
    registerRoutine(std::string(kTutorial), &GmOperator::Tutorial);
}

void GmOperator::onStart() {
    // A replaced operator never starts its chain (the engine skips queued ones already;
    // ReleaseForReplace covers one that is replaced in the frame it would start).
    if (m_IsReleased || isDestroyQueued()) return;
    startRoutine(ProcStart());
}

GmCanvasOpe* GmOperator::canvasOpe() const { return MainGameTestStaticInfo::GetCanvasOpe(); }

// Null until ProcStart has fetched the scene script, and again once that script is gone; callers
// have to check.
eng::SceneObject* GmOperator::GetRootTransform() const { return m_SceneScript ? m_SceneScript->m_Root.get() : nullptr; }

eng::SceneObject* GmOperator::GetAppCanvasTransform() const {
    return m_SceneScript ? m_SceneScript->m_AppCanvas.get() : nullptr;
}

eng::SceneObject* GmOperator::appCanvasChild(std::string_view path) const {
    eng::SceneObject* canvas = GetAppCanvasTransform();
    return canvas ? canvas->find(path) : nullptr;
}

// --- the chain ---

eng::Routine GmOperator::ProcStart() {
    // Comes first because GetRootTransform and GetAppCanvasTransform both read through
    // m_SceneScript and would return null without it.
    m_SceneScript = object().getComponent<MainGameTest>();
    MainGameTestStaticInfo::Setup();
    MainGameTestStaticInfo::SetOperator(this);

    auto* canvas = object().addComponent<GmCanvasOpe>();
    // From here on canvasOpe() finds the HUD operator through the registry; this class keeps no
    // member for it.
    MainGameTestStaticInfo::SetCanvasOpe(canvas);
    m_ObjOperator = object().addComponent<GmObjOpe>();
    m_ObjOperator->SetInfo(this);

    // The stage stays hidden behind black while it is built.
    eng::Camera* stageCamera = frontRootCamera(GetRootTransform(), "StageCamera");
    eng::Color stageCameraColor = stageCamera ? stageCamera->backgroundColor() : eng::Color(0, 0, 0, 1);
    if (stageCamera) stageCamera->setBackgroundColor(eng::Color(0, 0, 0, 1));
    // The load below spans many frames, so the camera is held by a checked handle; if it is
    // destroyed meanwhile, the restore further down is skipped instead of using a dead pointer.
    eng::Ref<eng::Camera> stageCameraRef = stageCamera;

    m_GmCamera = cameraOf(AppCommon::GetRootCanvas("MainGame", "Main Camera", false));
    // Remembers the undimmed background colour before any stage lighting changes it.
    // ProcAllResetCoroutine and SetStageLightBlackRank2 go back to this value.
    if (eng::Camera* bg = frontRootCamera(GetRootTransform(), "StageCamera_StageBG")) m_StStageBGColor = bg->backgroundColor();

    auto load = world()->sceneLoader().loadAsync(OverlaySceneName, eng::LoadMode::Additive);
    const eng::SceneOperation* loading = load.get();
    // The raw pointer stays valid during the wait because load lives in this coroutine's frame.
    co_await eng::waitUntil([loading] { return loading->isDone; });
    // A failed load is logged and the chain goes on; TitleWait then finds no overlay scene and
    // ends at once.
    if (load->failed) eng::log::error("GmOperator: the title overlay scene \"MenuTitle_OverRay\" could not be loaded");
    m_OverlayScene = load->scene;

    if (eng::SceneObject* overlay = AppCommon::GetRootCanvas(OverlaySceneName, "AppCanvas", true))
        if (auto* title = overlay->getComponent<MenuTitleOverRay>()) title->m_Ope = this;
    if (eng::SceneObject* root = GetRootTransform()) m_SetRoot = root->find("SetRoot");
    if (eng::SceneObject* debug = appCanvasChild("Debug")) debug->setActive(false);
    co_await startRoutine(kResourceLoad);

    if (stageCameraRef) stageCameraRef->setBackgroundColor(stageCameraColor);
    co_await startRoutine(kTitleWait);
    if (IsStageUnfinishable()) co_return;  // without a title to hold: nothing more is played
    co_await startRoutine(kIsGameStart, withStartEffect());
    // OpeProc never returns, so ProcStart stays suspended here. That is why ProcNextStageStart
    // does not start OpeProc for later stages.
    co_await startRoutine(kOpeProc);
}

// Spreads the build over several frames: stage objects, then the HUD, then the step that needs
// both loads behind it. The playability check comes last because it asks the object operator about
// the finished result. Both the first stage and each later one pass through here.
eng::Routine GmOperator::ResourceLoad() {
    if (m_ObjOperator) m_ObjOperator->ProcResourceLoad();
    co_await eng::nextFrame();
    if (GmCanvasOpe* hud = canvasOpe()) hud->CanvasResorceLoad();
    co_await eng::nextFrame();
    if (m_ObjOperator) m_ObjOperator->SetResourceAfterLoad();
    CheckStageCanBeFinished();
    co_await eng::nextFrame();
}

void GmOperator::CheckStageCanBeFinished() {
    // Overwritten on every build, so a good stage clears the reason left by a bad one. A missing
    // object operator counts as a reason too.
    m_UnfinishableReason = m_ObjOperator ? m_ObjOperator->GetUnfinishableReason() : "there is no object operator";
    if (!IsStageUnfinishable()) return;
    // Logged here in full, which is why Keep is used below and not Report, which would log a
    // second time.
    eng::log::error("GmOperator: stage " + std::to_string(AppCommon::GetStageNo()) + " cannot be finished: " +
                    m_UnfinishableReason + "; it is not played, the title stays");
    // The scripted runs (bot, replay, counted frames) end on it with an error.
    StageCannotFinish::Keep(m_UnfinishableReason);
}

eng::Routine GmOperator::TitleWait() {
    if (m_IsReturnSceneTransition) {
        m_IsReturnSceneTransition = false;
        co_await eng::nextFrame();
    }
    // Sets m_IsTitleSceneActive, which the loop below waits on. The wait ends when
    // SetReturnScene(false) is called or the overlay scene is gone.
    SetReturnScene(true);
    Qos::PlayGameMusic(Qos::GameMusic::Title);
    eng::Ref<eng::Canvas> hud;
    if (eng::SceneObject* canvas = GetAppCanvasTransform()) hud = canvas->getComponent<eng::Canvas>();
    // The game HUD is switched off while the title is up and comes back only after the loop.
    if (hud) hud->setEnabled(false);
    // Without an overlay there is nobody to tap it away: the wait ends at once.
    for (;;) {
        while (m_IsTitleSceneActive && world()->findScene(OverlaySceneName)) co_await eng::nextFrame();
        // A stage that cannot be finished is not started: the tap brings the title back.
        if (!IsStageUnfinishable() || !world()->findScene(OverlaySceneName)) break;
        SetReturnScene(true);
        co_await eng::nextFrame();
    }
    if (hud) hud->setEnabled(true);
}

// Switches only those overlay roots whose name contains "Canvas"; other roots keep their state.
// Without an overlay the flag is still stored, so TitleWait sees a consistent value.
void GmOperator::SetReturnScene(bool flag) {
    if (eng::Scene* overlay = world() ? world()->findScene(OverlaySceneName) : nullptr)
        for (eng::SceneObject* root : overlay->rootObjects())
            if (root->name().find("Canvas") != std::string::npos) root->setActive(flag);
    m_IsTitleSceneActive = flag;
    if (flag)
        if (MenuTitleOverRay* title = MainGameTestStaticInfo::GetTitle()) title->SetUpdateInfo();
}

// Raising m_IsGame opens the stage: from then on OpeProc forwards touch and SetGameOver_WaitTime
// accepts a game over.
void GmOperator::PlayStart() {
    if (GmCanvasOpe* hud = canvasOpe()) hud->ProcGameStart();
    if (m_ObjOperator) m_ObjOperator->ProcGameStart();
    m_IsGame = true;
    Qos::PlayGameMusic(Qos::GameMusic::Run);
    AppCommon::SetAnalyticsProgression_Start();
}

// With the effect, starts StartEff on the object operator and polls it once per frame, calling
// PlayStart as soon as it reports true. Without it, play begins at once.
eng::Routine GmOperator::IsGameStart(bool isStartEff) {
    if (!isStartEff) {
        PlayStart();
        co_await eng::nextFrame();
        co_return;
    }
    if (m_ObjOperator) m_ObjOperator->StartProc(GmObjOpe::GmProcNo::StartEff);
    for (;;) {
        // Without an object operator there is no effect to wait for.
        if (!m_ObjOperator || m_ObjOperator->IsProcUpdate(GmObjOpe::GmProcNo::StartEff)) {
            PlayStart();
            co_await eng::nextFrame();
            co_return;
        }
        co_await eng::nextFrame();
    }
}

// Runs for the operator's whole life; between stages m_IsGame is false and the loop just idles.
eng::Routine GmOperator::OpeProc() {
    for (;;) {
        if (m_IsGame && m_ObjOperator) m_ObjOperator->ProcTouch();
        co_await eng::nextFrame();
    }
}

eng::Routine GmOperator::ProcEnd() {
    // Hides the canvases first, so the title is not seen during the frames the unload takes. This
    // also releases a running TitleWait.
    SetReturnScene(false);
    if (world()->findScene(OverlaySceneName)) {
        auto unload = world()->sceneLoader().unloadAsync(OverlaySceneName);
        const eng::SceneOperation* unloading = unload.get();
        co_await eng::waitUntil([unloading] { return unloading->isDone; });
    }
    // Tells ReleaseForReplace that there is no overlay left to unload.
    m_OverlayScene = nullptr;
}

// --- stage end and result ---

void GmOperator::SetGameClear(bool isThrow, bool isThrowHit) {
    (void)isThrow;
    (void)isThrowHit;
    // Closing the gate first stops touch and makes a later SetGameOver return early, so a cleared
    // stage cannot also be lost.
    m_IsGame = false;
    m_IsEndWait = true;
    // Sends the next stage change by way of the title screen.
    m_IsReturnSceneTransition = true;
    m_IsGameClear = true;
    Qos::PlayGameMusic(Qos::GameMusic::Result);
    startRoutine(ClearText());
}

void GmOperator::SetGameOver() { SetGameOver_WaitTime(0, false); }

void GmOperator::SetGameOver_WaitTime(float waitTime, bool isBalckBack) {
    // Ignores a game over when no stage is running, such as a second one or one that arrives after
    // a clear.
    if (!m_IsGame) return;
    m_IsGame = false;
    m_IsEndWait = true;
    m_IsGameOver = true;
    m_IsReturnSceneTransition = true;
    Qos::PlayGameMusic(Qos::GameMusic::ResultFail);
    startRoutine(GameOverText(waitTime, isBalckBack));
}

eng::Routine GmOperator::ClearText() {
    // The clear screen and the complete event carry the stage just cleared; only then the
    // counter advances.
    if (GmCanvasOpe* hud = canvasOpe()) hud->GmClearUIUpdate();
    AppCommon::SetAnalyticsProgression_Clear();
    AppCommon::AddStageNo();
    co_await eng::nextFrame();
}

eng::Routine GmOperator::GameOverText(float waitTime, bool isBalckBack) {
    // Only the result screen, the goal-in call and the fail event are delayed; play has already
    // stopped in SetGameOver_WaitTime. The stage number is left alone, so the same stage comes
    // again.
    if (waitTime > 0) co_await eng::waitSeconds(waitTime);
    if (GmCanvasOpe* hud = canvasOpe()) hud->SetGameOverUIUpdate(isBalckBack);
    if (m_ObjOperator) m_ObjOperator->SetProcGoalIn();
    AppCommon::SetAnalyticsProgression_Fail();
    co_await eng::nextFrame();
}

void GmOperator::SetEndProc() {
    // Accepts one tap per result, since m_IsEndWait is cleared below.
    if (!m_IsEndWait) return;
    Qos::PlayGameSound(Qos::GameSound::ResultTap);
    if (GmCanvasOpe* hud = canvasOpe()) hud->SetClearAndGameOverUI(false, false);
    // SetNextStage returns early unless m_IsGame is set, so it is raised just for that call, which
    // lowers it again before any frame passes.
    m_IsGame = true;
    m_IsEndWait = false;
    if (m_IsGameClear || m_IsGameOver) SetNextStage();
}

void GmOperator::SetNextStage() {
    if (!m_IsGame) return;
    m_IsGameOver = false;
    m_IsGame = false;
    m_IsGameClear = false;
    startRoutine(kProcNextStageStart);
}

eng::Routine GmOperator::ProcNextStageStart() {
    // ProcNextStage is handed over by name for the transition to run. The wait below must outlast
    // it, as the checks after it read the reason set for the newly built stage.
    LuTransitionSys::SetTransition(0.4f, this, kProcNextStage, false);
    while (!LuTransitionSys::IsTransitionEnd()) co_await eng::nextFrame();
    if (m_IsReturnSceneTransition || IsStageUnfinishable()) {
        m_IsReturnSceneTransition = false;
        co_await startRoutine(kTitleWait);
    }
    // TitleWait returns with an unplayable stage only when there is no overlay, and then the chain
    // stops here.
    if (IsStageUnfinishable()) co_return;
    co_await startRoutine(kTutorial);
    co_await startRoutine(kIsGameStart, withStartEffect());
}

eng::Routine GmOperator::ProcNextStage() {
    // The old stage is torn down completely before the new one is built. After a clear, ClearText
    // has already advanced the stage number, so the save and the load both work with the next
    // stage.
    co_await startRoutine(kProcAllResetCoroutine);
    AppCommon::SaveGameData();
    SaveDataManager::Save();
    co_await startRoutine(kResourceLoad);
}

eng::Routine GmOperator::ProcAllResetCoroutine() {
    if (GmCanvasOpe* hud = canvasOpe()) hud->AllResetUI();
    if (m_SceneScript) m_SceneScript->SetLightCol(false);
    if (eng::Camera* bg = MainGameTestStaticInfo::GetStageBGCamera()) bg->setBackgroundColor(m_StStageBGColor);
    if (m_ObjOperator) co_await m_ObjOperator->startRoutine(m_ObjOperator->DestroyData());
}

eng::Routine GmOperator::Tutorial() {
    if (AppCommon::m_IsPlayTutorial) co_return;
    // Cleared before the camera routine starts; a true value left from an earlier stage would end
    // the wait at once.
    m_IsTutorialProcEnd = false;
    startRoutine(TutorialCameraProc());
    while (!m_IsTutorialProcEnd) co_await eng::nextFrame();
}

eng::Routine GmOperator::TutorialCameraProc() {
    co_await eng::waitSeconds(0.1);
    // On top of the 0.1 seconds, waits 3 frames, or 1 once m_IsTutorialFirstEnd is set.
    co_await eng::waitFrames(m_IsTutorialFirstEnd ? 1 : 3);
    m_IsTutorialProcEnd = true;
}

// --- queries and small commands ---

int GmOperator::GetStageListNo(bool isLog) const {
    (void)isLog;
    // Stage numbers count from 1 and list indices from 0, so stage 5 gives index 4 in a list of
    // 30.
    const int n = AppCommon::GetStageNo();
    const int count = GD_StageList::m_Datas ? int(GD_StageList::m_Datas->size()) : 0;
    if (AppCommon::DebugIsDebugStage && n - 1 == 30) return 30;
    // From stage 31 on, indices 10 to 29 repeat: stage 31 gives (20 % 20) + 10 = 10, stage 50
    // gives 29 and stage 51 gives 10 again.
    if (n - 1 >= 30) return ((n - 11) % 20) + 10;
    return count > 0 ? (n - 1) % count : -1;
}

void GmOperator::SetStageLightBlack() {
    if (m_SceneScript) m_SceneScript->SetLightCol(true);
    // Halves the current colour, not the stored one, so it adds to a rank 2 dimming: 0.6 becomes
    // 0.3 of the stage colour.
    if (eng::Camera* bg = MainGameTestStaticInfo::GetStageBGCamera()) bg->setBackgroundColor(bg->backgroundColor() * 0.5f);
}

// Works from the stored colour, so repeated calls give the same result and false restores it
// exactly.
void GmOperator::SetStageLightBlackRank2(bool isOn) {
    if (m_SceneScript) m_SceneScript->SetLightColRank2(isOn);
    if (eng::Camera* bg = MainGameTestStaticInfo::GetStageBGCamera())
        bg->setBackgroundColor(isOn ? m_StStageBGColor * 0.6f : m_StStageBGColor);
}

void GmOperator::SetTapReset() {
    if (m_ObjOperator) m_ObjOperator->SetTapReset();
}

void GmOperator::ProcStageObjectDisable() {
    if (m_ObjOperator) m_ObjOperator->ProcStageObjDisable();
}

std::shared_ptr<eng::Material> GmOperator::GetFlowerMat(int id) const {
    return m_ObjOperator ? m_ObjOperator->GetFlowerMat(id) : nullptr;
}

void GmOperator::SetProcGoalIn() {
    if (m_ObjOperator) m_ObjOperator->SetProcGoalIn();
}

void GmOperator::DebugSetDebugButtonChange() {
    m_IsDebugProc = !m_IsDebugProc;
    if (eng::SceneObject* proc = appCanvasChild("Debug/Proc")) proc->setActive(m_IsDebugProc);
}

void GmOperator::DebugSetEnd() {
    m_IsDebugProc = false;
    if (eng::SceneObject* proc = appCanvasChild("Debug/Proc")) proc->setActive(false);
    // Does not leave the stage by itself; it makes the next ProcNextStageStart go through the
    // title.
    m_IsReturnSceneTransition = true;
}

void GmOperator::ReleaseForReplace() {
    m_IsReleased = true;
    // Stopped before anything is destroyed, so no routine resumes on objects that are being
    // removed.
    stopAllRoutines();
    if (m_ObjOperator) {
        m_ObjOperator->ReleaseForReplace();
        world()->destroy(m_ObjOperator.get());
    }
    // The registry may already hold another operator's HUD, so it is destroyed only when it sits
    // on this operator's own object. The operator entry below is checked the same way.
    if (GmCanvasOpe* hud = canvasOpe(); hud && hud->owner() == owner()) world()->destroy(hud);
    if (MainGameTestStaticInfo::GetOperator() == this) MainGameTestStaticInfo::SetOperator(nullptr);
    // The HUD shows again, as a title wait would leave it; the replacement loads its own
    // overlay.
    if (eng::SceneObject* canvas = GetAppCanvasTransform())
        if (auto* hud = canvas->getComponent<eng::Canvas>()) hud->setEnabled(true);
    // Only an overlay recorded by this operator is unloaded, and the unload is not waited for.
    if (m_OverlayScene) world()->sceneLoader().unloadAsync(OverlaySceneName);
    m_OverlayScene = nullptr;
}

}  // namespace Game
