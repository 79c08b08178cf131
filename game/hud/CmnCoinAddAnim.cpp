/*
 * Animates a coin icon that waits, grows from nothing to its own size, then flies in a sideways
 * arc to a target and switches itself off. SetCoinAnim arms it, onUpdate steps through delay and
 * growth, and ProcTargetMove then runs the flight as a routine.
 */
#include "game/hud/CmnCoinAddAnim.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace Game {

void CmnCoinAddAnim::SetCoinAnim(float _delayTime, float _scaleTime, const eng::Vec3& _targetPos,
                                 eng::SceneObject* _completeTarget, std::string _completeMethodName, bool _isFirst,
                                 std::int32_t _targeMoney, bool _isVibe, float _baseX) {
    (void)_scaleTime;
    m_DelayTime = _delayTime;
    m_MoveTime = 1.f - _delayTime - GrowTime;
    m_TargetPos = _targetPos;
    m_CompleteMethodTarget = _completeTarget;
    m_CompleteMethodName = std::move(_completeMethodName);
    m_IsFirst = _isFirst;
    m_SetMoney = _targeMoney;
    m_IsVibe = _isVibe;
    m_BaseXPos = _baseX;
    // Read before the scale is zeroed, as growth ends on this value.
    m_StScale = object().localScale();
    object().setLocalScale(eng::Vec3(0, 0, 0));
    m_Timer = 0;
    m_Proc = Proc::DelayTime;
}

void CmnCoinAddAnim::onUpdate() {
    const float dt = deltaTime();
    switch (m_Proc) {
    case Proc::DelayTime:
        if (m_Timer < m_DelayTime) {
            m_Timer += dt;
            break;
        }
        // The delay is over: growth begins in this very frame (with no delay, in the icon's
        // first), not a frame later.
        m_Proc = Proc::ScaleAdd;
        m_Timer = 0;
        [[fallthrough]];
    case Proc::ScaleAdd:
        if (m_Timer < GrowTime) {
            m_Timer += dt;
            object().setLocalScale(m_StScale * (m_Timer / GrowTime));
        } else {
            // The timer can step past GrowTime, so the exact scale is set once here before the
            // flight starts.
            object().setLocalScale(m_StScale);
            startRoutine(ProcTargetMove());
            m_Proc = Proc::End;
        }
        break;
    default:
        break;
    }
}

eng::Routine CmnCoinAddAnim::ProcTargetMove() {
    const eng::Vec3 start = object().position();
    // Bows away from the target's side: a base at or right of the target curves left, otherwise
    // right.
    const float side = m_BaseXPos >= m_TargetPos.x ? -ArcSide : ArcSide;
    float t = 0;
    for (;;) {
        // Clamped so that k ends at exactly 1 and the icon lands on the target. At k = 0.5 it is
        // halfway along, with the full sideways offset.
        t = std::min(t + deltaTime(), FlightTime);
        const float k = t / FlightTime;
        eng::Vec3 p = start + (m_TargetPos - start) * k;
        p.x += std::sin(3.14159265f * k) * side;
        object().setPosition(p);
        if (t >= FlightTime) {
            object().setActive(false);
            co_return;
        }
        co_await eng::nextFrame();
    }
}

}  // namespace Game
