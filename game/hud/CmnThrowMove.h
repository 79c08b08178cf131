#pragma once
// Carries an object with a rigid body along a path, with gravity off, and then hands it back
// to physics: a ballistic arc (SetParam), a sine arc back to the start height (SetMoveSin) or
// a quarter sine rising to the end point (SetMoveSinHalf). When the path is done the body's
// velocity is zeroed, its gravity flag restored, and the mover removes itself.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace eng {
class Rigidbody;
}

namespace Game {

class CmnThrowMove : public eng::BehaviourOf<CmnThrowMove> {
public:
    std::string_view typeName() const override { return "CmnThrowMove"; }
    void onUpdate() override;

    void SetParam(const eng::Vec3& _direction, float _distance, float _flightTime, float _speedRate);
    void SetParam(const eng::Vec3& _endPos, float _flightTime, float _speedRate);
    void SetMoveSin(const eng::Vec3& _endPos, float _time, float _height);
    void SetMoveSinHalf(const eng::Vec3& _endPos, float _time, float _height);
    bool IsEnd() const { return m_IsEnd; }

    // The vertical speed that starts a throw of `flightTime` rising dy under `gravity`.
    static float LaunchSpeed(float dy, float flightTime, float gravity);

    eng::Routine Move(eng::Vec3 endPos, float flightTime, float speedRate, float gravity);
    eng::Routine MoveSin(eng::Vec3 endPos, float moveTime, float height);
    eng::Routine MoveHalf(eng::Vec3 endPos, float moveTime, float height);

    eng::Ref<eng::Rigidbody> m_Rigid;
    bool m_IsUseGravity = false;
    eng::Vec3 m_Direction{0, 0, 0};
    bool m_IsEnd = false;

private:
    void takeBody();
    bool m_Finished = false;
};

}  // namespace Game
