#include "app/LuTransitionSys.h"

eng::Ref<eng::Behaviour> LuTransitionSys::m_Target;
eng::RoutineHandle LuTransitionSys::m_Routine;

void LuTransitionSys::SetTransition(float time, eng::Behaviour* behaviour, std::string_view routineName, bool flag) {
    (void)time;
    (void)flag;
    if (IsTransition() || !behaviour) return;
    m_Target = behaviour;
    m_Routine = behaviour->startRoutine(routineName);
}

bool LuTransitionSys::IsTransition() {
    // A routine dies with its behaviour (or its world): then the transition is over too.
    return m_Target && m_Routine.isRunning();
}
