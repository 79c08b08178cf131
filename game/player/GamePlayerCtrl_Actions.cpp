// The runner's timed actions: the slow-down after a gimmick hit, the jump from a jump stand
// over a hole, the fall into a hole that ends the attempt, and the (unused) slope tilt.
#include <cmath>

#include "app/GameSounds.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "game/camera/GameCameraController.h"
#include "game/flow/GmOperator.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "game/player/GamePlayerCtrl.h"
#include "game/player/TimedStep.h"
#include "game/stage/GmJumpSetCtrl.h"

namespace Game {

namespace {

constexpr float GimmickRampTime = 0.3f;
constexpr float GimmickPauseTime = 0.55f;
constexpr float GimmickLowestSpeed = 0.25f;
constexpr float JumpTime = 0.75f;
constexpr float JumpHeight = 2.f;
constexpr float JumpArcStart = 0.1f;
constexpr float JumpLandBefore = 0.3f;
constexpr float JumpTakeOffY = 0.05f;
constexpr float JumpExtraDistance = 2.5f;
constexpr float Pi = 3.14159265358979f;

// Switching the collider off keeps the same object from triggering again. Null is accepted, which
// SetProcFall relies on.
void disableCollider(eng::SceneObject* go) {
    if (!go) return;
    if (eng::Collider* collider = go->getComponent<eng::Collider>()) collider->setEnabled(false);
}

// Each camera is optional and is skipped when absent. The callable runs before this returns, so it
// may capture locals by reference.
template <class F>
void bothCameras(F&& call) {
    if (GameCameraController* camera = MainGameTestStaticInfo::GetCameraCtrl()) call(*camera);
    if (GameCameraController* bg = MainGameTestStaticInfo::GetBGCameraCtrl()) call(*bg);
}

}  // namespace

// --- slow-down after a gimmick hit ---

eng::Routine GamePlayerCtrl::ProcGimmick() {
    // Slows down for 0.3 s, holds for 0.55 s and speeds up for 0.3 s, 1.15 s in all apart from
    // frame rounding. The runner keeps moving meanwhile, since onUpdate reads m_NowMaxSpeed every
    // frame.
    float t = 0;
    for (;;) {
        t = StepTimer(t, deltaTime(), GimmickRampTime);
        // Falls linearly from the full speed to a quarter of it: with 7.5 it is 4.6875 at 0.15 s
        // and 1.875 at the end.
        m_NowMaxSpeed = m_DefaultSpeed * (1 - (1 - GimmickLowestSpeed) * t / GimmickRampTime);
        if (t >= GimmickRampTime) break;
        co_await eng::nextFrame();
    }
    co_await eng::waitSeconds(GimmickPauseTime);
    // Run returns before the speed does. onUpdate eases sideways only in Run, so he can move
    // across again while still accelerating.
    ChangeActionProc(ActionProc::Run);
    ChangeAnim(AnimationTransitionId::isRun);
    t = 0;
    for (;;) {
        t = StepTimer(t, deltaTime(), GimmickRampTime);
        m_NowMaxSpeed = m_DefaultSpeed * (GimmickLowestSpeed + (1 - GimmickLowestSpeed) * t / GimmickRampTime);
        if (t >= GimmickRampTime) {
            m_NowMaxSpeed = m_DefaultSpeed;
            co_return;
        }
        co_await eng::nextFrame();
    }
}

// --- jump ---

void GamePlayerCtrl::ProcJump(eng::SceneObject* go) {
    if (!go) return;
    // Done before the checks below, so the trigger is spent even when he is already jumping or no
    // stand is found.
    disableCollider(go);
    if (m_ActionProc == ActionProc::Jump) return;
    GmJumpSetCtrl* stand = go->parent() ? go->parent()->getComponent<GmJumpSetCtrl>() : nullptr;
    if (!stand) {
        eng::log::warning("GamePlayerCtrl: the jump trigger \"" + go->name() +
                          "\" has no GmJumpSetCtrl on its parent; the runner does not jump");
        return;
    }
    // Set before the routine starts: it makes the test above reject a second jump and stops
    // onUpdate from advancing him along the arc.
    m_ActionProc = ActionProc::Jump;
    startRoutine(ProcJumpping(go, stand->GetJumpDist()));
}

eng::Routine GamePlayerCtrl::ProcJumpping(eng::Ref<eng::SceneObject> go, float jumpDist) {
    eng::SceneObject& self = object();
    self.setRotation(eng::Quat(1, 0, 0, 0));
    ChangeAnim(AnimationTransitionId::isJump);
    // The routine drives the position, so physics must not move the body. Detection goes to
    // Discrete before the body turns kinematic, and the landing reverses that order, so the two
    // settings never meet as kinematic with Continuous.
    if (m_Rigid) {
        m_Rigid->setCollisionDetection(eng::CollisionDetection::Discrete);
        m_Rigid->setKinematic(true);
    }
    if (go)
        if (eng::Animator* stand = go->getComponentInChildren<eng::Animator>(true)) stand->play("Railroadcrossing");
    // Unlocked so that the camera can follow the height of the arc; locked again after landing.
    if (GameCameraController* camera = MainGameTestStaticInfo::GetCameraCtrl()) camera->SetIsLockCameraMoveY(false);
    Qos::PlayGameSound(Qos::GameSound::Jump);

    const eng::Vec3 p = self.position();
    const eng::Vec3 start(p.x, JumpTakeOffY, p.z);
    // The path runs along world z and its length does not depend on the running speed. A jumpDist
    // of 5 gives 7.5 units in 0.75 s.
    const eng::Vec3 end(p.x, 0, p.z + jumpDist + JumpExtraDistance);
    const float T = JumpTime;
    float t = 0;
    // True while the landing animation is still due; cleared when it is started so that this
    // happens once.
    bool isLand = true;
    for (;;) {
        eng::Vec3 pos = start + (end - start) * (t / T);
        // Half a sine wave is laid over the straight path from 0.075 s to 0.75 s. Its top is at
        // 0.4125 s, where the straight part adds 0.0225 and the height is 2.0225.
        if (t > JumpArcStart * T)
            pos.y += JumpHeight * std::sin(Pi * (t - JumpArcStart * T) / ((1 - JumpArcStart) * T));
        self.setPosition(pos);
        // Stepped after the placement, so the first pass puts him exactly at the start point. The
        // pass that reaches T leaves without another placement, and the code below the loop brings
        // the height to 0.
        t = StepTimer(t, deltaTime(), T);
        // "Past" 0.45 s: a sum of 1/60 steps that lands on it (within the clock's tolerance)
        // has not passed it yet.
        if (isLand && t > T - JumpLandBefore + float(eng::Time::kEpsilon)) {
            isLand = false;
            ChangeAnim(AnimationTransitionId::isLand);
        }
        updateCamera();
        if (t >= T) break;
        co_await eng::nextFrame();
    }
    eng::Vec3 landed = self.position();
    landed.y = 0;
    self.setPosition(landed);
    updateCamera();
    Qos::PlayGameSound(Qos::GameSound::Land);
    co_await eng::nextFrame();

    // Locked only after updateCamera has seen him at height 0, so the camera is not held at a
    // point of the arc.
    if (GameCameraController* camera = MainGameTestStaticInfo::GetCameraCtrl()) camera->SetIsLockCameraMoveY(true);
    if (m_Rigid) {
        m_Rigid->setKinematic(false);
        m_Rigid->setCollisionDetection(eng::CollisionDetection::Continuous);
    }
    // Coming from Jump, this also drops the steering target from before take-off, which would
    // otherwise pull him back across.
    ChangeActionProc(ActionProc::Run);
    ChangeAnim(AnimationTransitionId::isRun);
    co_await eng::waitSeconds(0.1);
}

// --- fall into a hole ---

void GamePlayerCtrl::SetProcFall(eng::SceneObject* go) {
    disableCollider(go);
    startRoutine(ProcFallGameOver());
}

eng::Routine GamePlayerCtrl::ProcFallGameOver() {
    // The state has not changed yet, so a running runner is carried on over the hole, about 0.94
    // units at a speed of 7.5.
    co_await eng::waitSeconds(0.125);
    setAnimFloat("runSpeed", 2);
    // From here onUpdate neither advances nor eases him. He hangs in place for the three waits of
    // 0.5 s before he drops.
    m_ActionProc = ActionProc::Fall;
    m_MokuTekiPos = object().position();
    m_MoveLerpTimer = 10;
    if (m_Rigid) m_Rigid->setVelocity(eng::Vec3(0, 0, 0));
    if (m_GoalEffect && world()) world()->destroy(m_GoalEffect.get());
    bothCameras([](GameCameraController& c) { c.SetIsLockCameraMoveX(true); });
    Qos::PlayGameSound(Qos::GameSound::Fall);
    co_await eng::waitSeconds(0.5);

    ChangeAnim(AnimationTransitionId::isNotice);
    co_await eng::waitSeconds(0.5);
    ChangeAnim(AnimationTransitionId::None);
    co_await eng::waitSeconds(0.5);

    const eng::Vec3 gravity = world() ? world()->physics().gravity : eng::Vec3(0, -9.81f, 0);
    float t = 0;
    for (;;) {
        const float dt = deltaTime();
        t = StepTimer(t, dt, 1);
        // Gravity is used as a constant velocity, not an acceleration: with -9.81 he sinks about
        // 9.8 units in the one second. Since onLateUpdate zeroes the body's velocity in Fall, this
        // line makes the drop.
        object().setPosition(object().position() + gravity * dt);
        if (t >= 1) {
            if (GmOperator* ope = MainGameTestStaticInfo::GetOperator()) ope->SetGameOver();
            co_return;
        }
        co_await eng::nextFrame();
    }
}

// --- slopes (no course object uses them) ---

void GamePlayerCtrl::SetProcSlope(eng::SceneObject* go) {
    (void)go;
    m_IsSlope = true;
    m_AddSpeed = 0;
    // onUpdate moves along forward(), so tilting the runner also tilts his path. The angle is
    // added to the present one, while SetProcSlopeEnd sets all angles to zero.
    object().setLocalEuler(object().localEuler() + eng::Vec3(15, 0, 0));
    bothCameras([](GameCameraController& c) { c.SetIsLockCameraMoveY(false); });
}

void GamePlayerCtrl::SetProcSlopeEnd(eng::SceneObject* go) {
    if (go) go->setActive(false);
    m_IsSlope = false;
    object().setLocalEuler(eng::Vec3(0, 0, 0));
    bothCameras([](GameCameraController& c) { c.SetIsLockCameraMoveY(true); });
    m_OffsetPosY -= 10;
}

eng::Routine GamePlayerCtrl::ProcSlopeEnd() {
    const float a = m_AddSpeed;
    float t = 0;
    for (;;) {
        t += deltaTime();
        if (t > 1) co_return;
        // Leaving Run ends the fade before m_NowMaxSpeed is written, because ProcGimmick may be
        // ramping it at that time.
        if (m_ActionProc != ActionProc::Run) {
            setAnimFloat("moveSpeed", 1);
            co_return;
        }
        // The extra speed fades linearly over one second: starting from 0.4 it is 0.2 at half
        // time, which gives 7.5 * 1.2 = 9.
        m_AddSpeed = a * (1 - t);
        m_NowMaxSpeed = m_DefaultSpeed * (1 + m_AddSpeed);
        setAnimFloat("moveSpeed", 1 + m_AddSpeed);
        co_await eng::nextFrame();
    }
}

}  // namespace Game
