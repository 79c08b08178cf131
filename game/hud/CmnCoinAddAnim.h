#pragma once
// One flying icon of the HUD's pool: after a delay it grows from nothing, then flies in a
// sideways arc to its target and, on arrival, deactivates its own object so that the pool can
// use it again.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace eng {
class SceneObject;
}

namespace Game {

class CmnCoinAddAnim : public eng::BehaviourOf<CmnCoinAddAnim> {
public:
    enum class Proc : std::int32_t { None = 0, DelayTime = 1, ScaleAdd = 2, Move = 3, End = 4 };
    static constexpr float GrowTime = 0.4f;
    static constexpr float FlightTime = 0.4f;
    static constexpr float ArcSide = 2.5f;

    std::string_view typeName() const override { return "CmnCoinAddAnim"; }
    void onUpdate() override;

    // `_scaleTime` is accepted for the callers' sake: growth and flight always take 0.4 s.
    void SetCoinAnim(float _delayTime, float _scaleTime, const eng::Vec3& _targetPos, eng::SceneObject* _completeTarget,
                     std::string _completeMethodName, bool _isFirst, std::int32_t _targeMoney, bool _isVibe, float _baseX);

    bool GetIsFirst() const { return m_IsFirst; }
    std::int32_t GetSetMoney() const { return m_SetMoney; }
    bool GetIsVibe() const { return m_IsVibe; }
    Proc GetProc() const { return m_Proc; }

    eng::Routine ProcTargetMove();

    Proc m_Proc = Proc::None;
    float m_Timer = 0;
    float m_DelayTime = 0;
    float m_ScaleTime = GrowTime;
    float m_MoveTime = 0;
    eng::Ref<eng::SceneObject> m_CompleteMethodTarget;
    std::string m_CompleteMethodName;
    eng::Vec3 m_TargetPos{0, 0, 0};
    bool m_IsFirst = false;
    std::int32_t m_SetMoney = 0;
    bool m_IsVibe = false;
    eng::Vec3 m_StScale{1, 1, 1};
    float m_BaseXPos = 0;
};

}  // namespace Game
