/*
 * Forwards transition calls to the worker on the cover image, whose reference is static and shared
 * by all callers. Without a worker, SetTransition starts the routine directly on the scene script
 * and keeps the script and handle, from which IsTransitionEnd tells when it is over. Scene resets
 * run as a routine of the instance that onCreate recorded, so they do nothing before it exists.
 */
#include "app/LuTransitionSys.h"

#include "app/AppCommon.h"
#include "app/LuTransitionProc.h"
#include "app/QoSys.h"
#include "engine/scene/SceneObject.h"
#include "engine/core/Log.h"

eng::Ref<LuTransitionProc> LuTransitionSys::m_Proc;
eng::Ref<LuTransitionSys> LuTransitionSys::s_Instance;
eng::Ref<eng::Behaviour> LuTransitionSys::s_UncoveredTarget;
eng::RoutineHandle LuTransitionSys::s_UncoveredRoutine;

void LuTransitionSys::onCreate() { s_Instance = this; }

void LuTransitionSys::onStart() { GetProc(); }

// A failed lookup is not stored, so a call made before the shared UI exists returns null and a
// later one tries again.
LuTransitionProc* LuTransitionSys::GetProc() {
    if (!m_Proc)
        if (eng::SceneObject* canvas = Qos::QoSys::GetGoTransitionCanvas())
            if (eng::SceneObject* cover = canvas->find(DefaltCoverName)) m_Proc = cover->getComponent<LuTransitionProc>();
    return m_Proc.get();
}

void LuTransitionSys::SetTransition(float _coverTime, eng::Behaviour* _includeRoutineProc,
                                    std::string_view _routineName, bool _isLoadEff) {
    if (LuTransitionProc* proc = GetProc()) {
        proc->SetTransition(_coverTime, _includeRoutineProc, _routineName, _isLoadEff);
        return;
    }
    // Keeps the worker's rule of one transition at a time. Without a script there is nothing to
    // run, and the transition counts as over at once.
    if (IsTransition() || !_includeRoutineProc) return;
    s_UncoveredTarget = _includeRoutineProc;
    s_UncoveredRoutine = _includeRoutineProc->startRoutine(_routineName);
}

void LuTransitionSys::SetQosysLoadNextScene(std::string_view _nextSceneName, float _waitTime) {
    if (LuTransitionProc* proc = GetProc())
        proc->SetQosysLoadNextScene(_nextSceneName, _waitTime);
    else
        eng::log::warning("LuTransitionSys: no transition cover in this world; \"" + std::string(_nextSceneName) +
                          "\" is not loaded");
}

bool LuTransitionSys::IsTransitionEnd() {
    if (LuTransitionProc* proc = GetProc()) return proc->IsTransitionEnd();
    // A routine dies with its behaviour (or its world): then the transition is over too.
    return !(s_UncoveredTarget && s_UncoveredRoutine.isRunning());
}

// Stays false without a worker, even while an uncovered routine runs.
bool LuTransitionSys::IsLoadStart() {
    LuTransitionProc* proc = GetProc();
    return proc && proc->IsLoadStart();
}

void LuTransitionSys::ChangeFillProc(int name) {
    if (LuTransitionProc* proc = GetProc()) proc->ChangeFillProc(static_cast<LuTransitionProc::FillProcName>(name));
}

void LuTransitionSys::SetSceneReset(int sceneNo) {
    if (s_Instance) s_Instance->startRoutine(s_Instance->ProcSceneReset(sceneNo));
}

// Unloads the scene if it has a root canvas entry, waits until it is reported unloaded, loads it,
// then waits until that report turns false.
eng::Routine LuTransitionSys::ProcSceneReset(int sceneNo) {
    const auto no = static_cast<AppCommon::LoadSceneNo>(sceneNo);
    AppCommon* common = Qos::QoSys::GetAppCommon();
    if (!common) co_return;
    if (common->GetRootCanvasEntry(no)) common->UnloadScenes(no);
    // The waits span frames in which the component may be destroyed, so it is held by a reference
    // that is tested after each one.
    eng::Ref<AppCommon> ref = common;
    while (ref && !ref->IsEndUnloadScenes(no)) co_await eng::nextFrame();
    if (!ref) co_return;
    if (ref->IsEndUnloadScenes(no)) ref->LoadScenes(no);
    while (ref && ref->IsEndUnloadScenes(no)) co_await eng::nextFrame();
}
