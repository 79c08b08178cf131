/*
 * Moves an object to a point along a curve by setting its position each frame. Each public call
 * first takes the rigid body out of gravity, then starts one of three routines: a ballistic throw,
 * a full sine arc or a quarter sine rise. The routine sets m_IsEnd when it is done, and onUpdate
 * then gives the body its gravity setting back and removes the component. Use one component per
 * move, since a second call would save the gravity setting already switched off.
 */
#include "game/hud/CmnThrowMove.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Game {

namespace {
constexpr float kPi = 3.14159265358979f;
}

float CmnThrowMove::LaunchSpeed(float dy, float flightTime, float gravity) {
    // Solves dy = v * t + g * t * t / 2 for v. With dy 2, t 1 and g -10 this is (2 + 5) / 1 = 7,
    // and 7 - 5 gives back the height of 2. The flight time must not be 0.
    return (dy - 0.5f * gravity * flightTime * flightTime) / flightTime;
}

void CmnThrowMove::takeBody() {
    m_Rigid = object().getComponent<eng::Rigidbody>();
    if (eng::Rigidbody* body = m_Rigid.get()) {
        // Read before gravity is switched off, so that onUpdate can restore it. With gravity on,
        // physics would pull against the positions set by the routine.
        m_IsUseGravity = body->useGravity();
        body->setUseGravity(false);
    }
}

void CmnThrowMove::SetParam(const eng::Vec3& _direction, float _distance, float _flightTime, float _speedRate) {
    // The direction is not normalised: its length multiplies the distance.
    SetParam(object().position() + _direction * _distance, _flightTime, _speedRate);
}

void CmnThrowMove::SetParam(const eng::Vec3& _endPos, float _flightTime, float _speedRate) {
    takeBody();
    startRoutine(Move(_endPos, _flightTime, _speedRate, world()->physics().gravity.y));
}

void CmnThrowMove::SetMoveSin(const eng::Vec3& _endPos, float _time, float _height) {
    takeBody();
    startRoutine(MoveSin(_endPos, _time, _height));
}

void CmnThrowMove::SetMoveSinHalf(const eng::Vec3& _endPos, float _time, float _height) {
    takeBody();
    startRoutine(MoveHalf(_endPos, _time, _height));
}

// The end point is taken by value because the routine outlives the call that supplied it.
eng::Routine CmnThrowMove::Move(eng::Vec3 endPos, float flightTime, float speedRate, float gravity) {
    const eng::Vec3 start = object().position();
    const float vn = LaunchSpeed(endPos.y - start.y, flightTime, gravity);
    float t = 0;
    while (t < flightTime) {
        const float k = t / flightTime;
        object().setPosition(eng::Vec3(start.x + (endPos.x - start.x) * k, start.y + vn * t + 0.5f * gravity * t * t,
                                       start.z + (endPos.z - start.z) * k));
        co_await eng::nextFrame();
        // The rate scales time, not the path: a 1 s flight at rate 2 follows the same curve in 0.5
        // s. It must be positive for the loop to end.
        t += deltaTime() * speedRate;
    }
    object().setPosition(endPos);
    m_IsEnd = true;
}

eng::Routine CmnThrowMove::MoveSin(eng::Vec3 endPos, float moveTime, float height) {
    const eng::Vec3 start = object().position();
    float t = 0;
    while (t < moveTime) {
        const float k = t / moveTime;
        object().setPosition(eng::Vec3(start.x + (endPos.x - start.x) * k, start.y + std::sin(kPi * k) * height,
                                       start.z + (endPos.z - start.z) * k));
        co_await eng::nextFrame();
        t += deltaTime();
    }
    const eng::Vec3 p = object().position();
    // Only x and z are taken from the end point; y keeps the height of the last arc step. With
    // height 2 and a last step at k = 0.9 that is about 0.62 above the start.
    object().setPosition(eng::Vec3(endPos.x, p.y, endPos.z));
    m_IsEnd = true;
}

eng::Routine CmnThrowMove::MoveHalf(eng::Vec3 endPos, float moveTime, float height) {
    const eng::Vec3 start = object().position();
    float t = 0;
    while (t < moveTime) {
        const float k = t / moveTime;
        // Rises fast and levels off: with height 3 the object is about 2.12 up at half time.
        // Height should equal the rise to endPos.y, or the final placement shows as a jump.
        object().setPosition(eng::Vec3(start.x + (endPos.x - start.x) * k, start.y + std::sin(kPi / 2 * k) * height,
                                       start.z + (endPos.z - start.z) * k));
        co_await eng::nextFrame();
        t += deltaTime();
    }
    object().setPosition(endPos);
    m_IsEnd = true;
}

void CmnThrowMove::onUpdate() {
    if (!m_IsEnd || m_Finished) return;
    m_Finished = true;
    if (eng::Rigidbody* body = m_Rigid.get()) {
        // Clears any speed the body still has, so it does not drift off the end point.
        body->setVelocity(eng::Vec3(0, 0, 0));
        body->setUseGravity(m_IsUseGravity);
    }
    world()->destroy(this);
}

}  // namespace Game
