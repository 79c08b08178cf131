#pragma once
// Screen transitions: cover the screen, run a named frame routine on a behaviour while it is
// covered, uncover. Stand-in until the transition cover exists (a later change fills it
// in): the named routine runs at once, with no cover, and the transition ends when that
// routine has finished. A transition asked for while one runs is ignored.
#include <string_view>

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

class LuTransitionSys {
public:
    static void SetTransition(float time, eng::Behaviour* behaviour, std::string_view routineName, bool flag);
    // A transition is running.
    static bool IsTransition();
    static bool IsTransitionEnd() { return !IsTransition(); }
    // Resets a background scene by its number; nothing yet.
    static void SetSceneReset(int no) { (void)no; }

private:
    static eng::Ref<eng::Behaviour> m_Target;
    static eng::RoutineHandle m_Routine;
};
