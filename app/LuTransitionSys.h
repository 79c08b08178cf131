#pragma once
// Screen transitions (the worker is LuTransitionProc on the shared UI's cover image): cover
// the screen, run a named frame routine of a scene script while covered, optionally load the
// next scene, uncover. A transition asked for while one runs is ignored.
//
// In a world without the app's system objects (tools, tests of the main game alone) there is
// no cover: the named routine runs at once, and the transition ends when it has finished.
#include <string_view>

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

class LuTransitionProc;

class LuTransitionSys : public eng::BehaviourOf<LuTransitionSys> {
public:
    static constexpr float DefaultCoverTime = 0.5f;
    static constexpr std::string_view DefaltCoverName = "Image_Cover";
    static eng::Ref<LuTransitionProc> m_Proc;

    std::string_view typeName() const override { return "LuTransitionSys"; }
    void onCreate() override;
    // Finds the worker on the shared UI's "TransitionCanvas/Image_Cover".
    void onStart() override;

    static void SetTransition(float _coverTime, eng::Behaviour* _includeRoutineProc, std::string_view _routineName,
                              bool _isLoadEff);
    // Arms the next transition to load `_nextSceneName` and then wait `_waitTime` seconds.
    static void SetQosysLoadNextScene(std::string_view _nextSceneName, float _waitTime);
    static bool IsTransitionEnd();
    static bool IsTransition() { return !IsTransitionEnd(); }
    static bool IsLoadStart();
    // Unloads background scene `sceneNo` (AppCommon::LoadSceneNo) and loads it again,
    // inactive. Runs on the system object, so it outlives the transition that asked for it.
    static void SetSceneReset(int sceneNo);
    static void ChangeFillProc(int name);

    static LuTransitionProc* GetProc();

private:
    eng::Routine ProcSceneReset(int sceneNo);

    static eng::Ref<LuTransitionSys> s_Instance;
    // Without a worker: the routine that runs uncovered.
    static eng::Ref<eng::Behaviour> s_UncoveredTarget;
    static eng::RoutineHandle s_UncoveredRoutine;
};
