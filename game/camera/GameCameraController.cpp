/*
 * Places the camera on an orbit round a target and animates that orbit from shot to shot. The
 * orbit is a handful of numbers (distance, two angles, three offsets), and CalcEyePos turns them
 * into a position and rotation after each frame's updates. Shots do not touch the camera itself:
 * they set these numbers or start tweens on them. Lock shots switch the late update off and drive
 * the transform directly or through a coroutine. A GameCameraMoveCtrl on the target's object does
 * the following, and most calls about it are passed on if there is one. onStart has to save the
 * rest values before any shot or reset can return to them.
 */
#include "game/camera/GameCameraController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/JsonFields.h"
#include "engine/scene/World.h"
#include "game/camera/GameCameraMoveCtrl.h"
#include "game/camera/SceneObjectByName.h"

namespace Game {

using eng::Easing;

void GameCameraController::readJson(const nlohmann::json& fields) {
    eng::readField(fields, "m_MoveSpeed", m_MoveSpeed);
    eng::readField(fields, "m_Dist", m_Dist);
    eng::readField(fields, "m_AddHeightDist", m_AddHeightDist);
    eng::readField(fields, "m_AddHorizontalDist", m_AddHorizontalDist);
    eng::readField(fields, "m_AddPosZDist", m_AddPosZDist);
    eng::readField(fields, "m_RotX", m_RotX);
    eng::readField(fields, "m_RotY", m_RotY);
    eng::readField(fields, "m_CameraMode", m_CameraMode);
    // The target is read as a name and looked up later, in resolveTargetName.
    eng::readField(fields, "m_Target", m_TargetName);
    eng::readField(fields, "m_FollowShareX", m_FollowShareX);
}

void GameCameraController::onCreate() { resolveTargetName(); }

// Called from both onCreate and onStart. The name is taken out before the search, so each name is
// tried once and a failed search warns once.
void GameCameraController::resolveTargetName() {
    if (m_TargetName.empty()) return;
    const std::string name = std::exchange(m_TargetName, {});
    m_Target = FindSceneObjectByName(object(), name);
    if (!m_Target)
        eng::log::warning("GameCameraController on \"" + object().name() + "\": m_Target \"" + name +
                          "\" not found; the camera has no target");
}

void GameCameraController::SetTarget(eng::SceneObject* go) {
    // A name still waiting to be resolved would otherwise replace this target later.
    m_TargetName.clear();
    m_Target = go;
}

void GameCameraController::ResetTarget() {
    m_TargetName.clear();
    m_Target.reset();
}

void GameCameraController::onStart() {
    resolveTargetName();
    // Fitting to the screen comes before the values are saved, so the rest pose that shots and
    // resets return to is the fitted one. Done the other way round, the first reset would undo the
    // fit.
    adaptToScreen();
    m_StDist = m_Dist;
    m_StRotX = m_RotX;
    m_StRotY = m_RotY;
    m_StMoveSpeed = m_MoveSpeed;
    m_StAddHorizontalDist = m_AddHorizontalDist;
    m_StAddHeightDist = m_AddHeightDist;
    m_StAddPosZDist = m_AddPosZDist;
    ResetCameraParam();
    CalcEyePos();
}

void GameCameraController::adaptToScreen() {
    const eng::Screen& screen = world()->screen();
    // A screen without height would divide by zero below, and one without width would give an
    // aspect of 0 and a flattened orbit.
    if (screen.width <= 0 || screen.height <= 0) {
        eng::log::warning("GameCameraController on \"" + object().name() + "\": screen " +
                          std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                          " has no area; the scene's orbit is kept");
        return;
    }
    // With a base of 9:16, a 540x1200 screen has an aspect of 0.45 and so a = 0.8: the side angle
    // shrinks to 0.8 of its value and the distance grows by 2.05 - 0.8 = 1.25. Just below a = 1
    // the distance factor is already about 1.05.
    const float a = (float(screen.width) / float(screen.height)) / BaseScreenAspect;
    if (a >= 1) return;
    // Narrower than 9:16: swing round less and step back, so the course's width stays in view.
    m_RotY = a * m_RotY;
    m_Dist = (2.05f - a) * m_Dist;
}

void GameCameraController::onLateUpdate() {
    // In Lock mode nothing here touches the transform, which leaves it to the lock shots.
    if (m_CameraMode == CameraMode::Lock) return;
    // Without a target, or in another mode, the orbit goes on round the last known target
    // position.
    if (m_CameraMode == CameraMode::Chase && m_Target) m_TargetPos = m_Target->position();
    CalcEyePos();
}

// Angles are in degrees. With both at 0 the eye sits d behind the target on the z axis; a positive
// m_RotX raises it, and an m_RotY of 180 puts it in front, so d = 2 gives about (0, 0, 2). The
// length of m_EyePos is always d, because the offsets are added afterwards.
void GameCameraController::CalcEyePos() {
    const float x = m_RotX * DegToRad;
    const float y = m_RotY * DegToRad;
    const float d = m_Dist + m_SwingWiden;
    m_EyePos = eng::Vec3(-d * std::sin(y) * std::cos(x), d * std::sin(x), -d * std::cos(x) * std::cos(y));
    const eng::Vec3 eye = m_TargetPos + m_EyePos;
    object().setPosition(eye);
    // The aim is taken from the eye before the offsets. Aiming after the shift would turn the
    // camera back to the target and cancel the framing.
    object().setRotation(eng::lookRotation(m_TargetPos - eye, eng::Vec3(0, 1, 0)));
    // The offsets move the camera along the world axes after aiming: they shift the framing.
    const eng::Vec3 shifted = eye + eng::Vec3(0, m_AddHeightDist, 0) + eng::Vec3(m_AddHorizontalDist, 0, 0) +
                              eng::Vec3(0, 0, m_AddPosZDist);
    object().setPosition(shifted);
}

// --- shots ---

void GameCameraController::tweenValue(float from, float to, float time, Easing easing, Store store) {
    // Without a world there is nothing to run a tween, and the value stays as it is.
    if (!world()) return;
    // The tween calls back over many frames, so it holds a Ref and checks it each time instead of
    // keeping a bare this.
    eng::Ref<GameCameraController> self(this);
    auto onUpdate = [self, store](float v) {
        if (GameCameraController* c = self.get()) (c->*store)(v);
    };
    // Each call overwrites this, so after a shot with several tweens it describes the last one
    // started.
    m_DistHash = {from, to, time, easing, world()->tweens().value(object(), from, to, time, easing, onUpdate)};
}

// Jumps to the opening close-up. The saved rest values stay untouched, and that is what lets
// SetStartCam ease back to them. The camera itself moves at the next CalcEyePos.
void GameCameraController::SetStartInfo() {
    m_Dist = 2.25f;
    m_AddHeightDist = 1.4f;
    m_AddHorizontalDist = 0.3f;
    m_RotX = 7.5f;
    m_RotY = -10;
}

void GameCameraController::SetStartCam(float time) {
    // Each tween starts from the present value, so the move begins wherever the camera is,
    // normally at the pose of SetStartInfo.
    tweenValue(m_Dist, m_StDist, time, Easing::EaseOutCirc, &GameCameraController::OnUpdateDistOnly);
    tweenValue(m_AddHeightDist, m_StAddHeightDist, time, Easing::EaseOutCirc,
               &GameCameraController::OnUpdateAddHeightOnly);
    tweenValue(m_AddHorizontalDist, m_StAddHorizontalDist, time, Easing::EaseOutCirc,
               &GameCameraController::OnUpdateAddHorizontalOnly);
    tweenValue(m_RotX, m_StRotX, time, Easing::EaseOutCirc, &GameCameraController::OnUpdateRotXOnly);
    tweenValue(m_RotY, m_StRotY, time, Easing::EaseOutCirc, &GameCameraController::OnUpdateRotYOnly);
}

void GameCameraController::SetBouquetSizeChange(float time, int no) {
    // Measured from the saved height and not from the present one, so repeated calls do not add
    // up: no = 2 always ends 0.3 above the rest height.
    tweenValue(m_AddHeightDist, m_StAddHeightDist + 0.15f * float(no), time, Easing::EaseOutCirc,
               &GameCameraController::OnUpdateAddHeightOnly);
}

void GameCameraController::SetGoalInfo(float addHeight) {
    (void)addHeight;  // the goal framing is fixed
    m_Dist = 2;
    m_AddHeightDist = 1.25f;
    m_AddHorizontalDist = GoalCloseUpShiftX;
    m_RotX = 0;
    // Half a turn puts the camera on the far side of the target, looking back.
    m_RotY = 180;
}

void GameCameraController::SetGoalCam1(float time) {
    // Back to Chase so that the late update applies the tweened values again, even after a lock
    // shot.
    m_CameraMode = CameraMode::Chase;
    tweenValue(m_Dist, 3, time, Easing::EaseOutCirc, &GameCameraController::OnUpdateDistOnly);
    tweenValue(m_AddHeightDist, 1.25f, time, Easing::EaseOutCirc, &GameCameraController::OnUpdateAddHeightOnly);
    // From the 180 of SetGoalInfo this is a slow drift of 10 degrees.
    tweenValue(m_RotY, 190, time, Easing::EaseOutCirc, &GameCameraController::OnUpdateRotYOnly);
    tweenValue(m_AddHorizontalDist, 0, time, Easing::EaseOutCirc, &GameCameraController::OnUpdateAddHorizontalOnly);
}

void GameCameraController::SetGoalCam2(float time) {
    tweenValue(m_Dist, 3.5f, time, Easing::EaseOutCirc, &GameCameraController::OnUpdateDistOnly);
    tweenValue(m_RotX, 15, time, Easing::EaseOutCirc, &GameCameraController::OnUpdateRotXOnly);
    // Angles are tweened as plain numbers without wrapping, so the value picks the direction: 190
    // to 335 is 145 degrees onwards, while the equal angle -25 would swing 215 degrees the other
    // way.
    tweenValue(m_RotY, 335, time, Easing::EaseOutCirc, &GameCameraController::OnUpdateRotYOnly);
    // In step with the turn: out at its middle (the couple side on), back in at its end.
    tweenValue(0, 1, time, Easing::EaseOutCirc, &GameCameraController::OnUpdateGoalSwing);
}

void GameCameraController::OnUpdateGoalSwing(float progress) {
    // Half a sine wave: nothing at 0, the full GoalSwingWiden at 0.5, nothing at 1. The end is set
    // to 0 outright because the sine of a rounded pi is not exactly 0. The extra distance has its
    // own field, so it does not collide with the m_Dist tween running beside it.
    m_SwingWiden = progress >= 1 ? 0 : GoalSwingWiden * std::sin(std::numbers::pi_v<float> * progress);
}

void GameCameraController::SetClearCam(float time, float rotY) {
    (void)time;  // the clear shot cuts
    // The values are set directly, so the next CalcEyePos shows the new shot with no move in
    // between.
    m_RotX = 0;
    m_RotY = rotY;
    m_Dist = 3;
    m_AddHeightDist = 1.75f;
    m_AddHorizontalDist = 0;
    m_AddPosZDist = 0;
}

void GameCameraController::SetFailedCam(float time, float rotY) {
    // Eases to the same framing that SetClearCam cuts to, for the same rotY. The sideways offset
    // moves linearly, the rest with the easing.
    tweenValue(m_Dist, 3, time, Easing::EaseOutCirc, &GameCameraController::OnUpdateDistOnly);
    tweenValue(m_AddHeightDist, 1.75f, time, Easing::EaseOutCirc, &GameCameraController::OnUpdateAddHeightOnly);
    tweenValue(m_AddHorizontalDist, 0, time, Easing::Linear, &GameCameraController::OnUpdateAddHorizontalOnly);
    tweenValue(m_AddPosZDist, 0, time, Easing::EaseOutCirc, &GameCameraController::OnUpdateAddPosZOnly);
    tweenValue(m_RotX, 0, time, Easing::EaseOutCirc, &GameCameraController::OnUpdateRotXOnly);
    tweenValue(m_RotY, rotY, time, Easing::EaseOutCirc, &GameCameraController::OnUpdateRotYOnly);
}

void GameCameraController::SetStartEff(float time, bool isIn) {
    tweenValue(m_AddHorizontalDist, isIn ? 0.15f : 0.1f, time, Easing::Linear,
               &GameCameraController::OnUpdateAddHorizontalOnly);
}

// The offsets lie along the world axes, so the one that shifts the framing sideways depends on the
// heading. dirNo picks it: -2, 0 and 2 use the x offset, -1 and 1 the z offset, and the unused one
// is brought back to 0.
void GameCameraController::SetCurveCam(float time, int dirNo, bool isRight) {
    float horizontal = 0;
    switch (dirNo) {
        case -2: horizontal = -0.5f; break;
        case 0: horizontal = 0.5f; break;
        case 2: horizontal = -0.5f; break;
        default: horizontal = 0; break;  // -1, 1 and anything else
    }
    const float posZ = dirNo == -1 ? 0.5f : dirNo == 1 ? -0.5f : 0.f;
    tweenValue(m_AddHorizontalDist, horizontal, time, Easing::EaseOutCirc,
               &GameCameraController::OnUpdateAddHorizontalOnly);
    tweenValue(m_AddPosZDist, posZ, time, Easing::EaseOutCirc, &GameCameraController::OnUpdateAddPosZOnly);
    // Relative to the angle at the time of the call, so finished turns add up: two to the right
    // make 180 degrees. The angle is not wrapped back.
    tweenValue(m_RotY, m_RotY + (isRight ? 90.f : -90.f), time, Easing::EaseOutCirc,
               &GameCameraController::OnUpdateRotYOnly);
}

// --- lock shots ---

void GameCameraController::stopFollowForLock() {
    // Lock keeps onLateUpdate from overwriting the pose, and switching the follower off asks it to
    // leave the target alone.
    m_CameraMode = CameraMode::Lock;
    if (m_MoveCtrl) m_MoveCtrl->m_IsUpdate = false;
}

void GameCameraController::SetLockCamera(const eng::Vec3& pos, const eng::Vec3& angle) {
    stopFollowForLock();
    object().setPosition(pos);
    object().setEuler(angle);
}

void GameCameraController::SetLockCamera_Lerp(float lerpTime, const eng::Vec3& pos, const eng::Vec3& cameraTargetPos) {
    // The follow has to stop first, or the late update would put the camera back on its orbit
    // between the steps of the routine.
    stopFollowForLock();
    startRoutine(ProcLockCameraLerp(lerpTime, pos, cameraTargetPos));
}

void GameCameraController::SetLockCamera_Tween(float moveTime, const eng::Vec3& endTargetPos) {
    stopFollowForLock();
    startRoutine(ProcLockCameraTween(moveTime, endTargetPos));
}

namespace {
// One step of a lock move's clock: t = min(t + dt, time), counting a sum of frame steps within
// the engine's timer tolerance of the time as having reached it.
float advanceLockClock(float t, float dt, float time) {
    // Close to the end it returns time itself, so the callers' t >= time test holds on that step.
    // Otherwise a rounding error in the summed frame times could cost one more frame.
    t = std::min(t + dt, time);
    return double(time) - double(t) <= eng::Time::kEpsilon ? time : t;
}
// Progress of a lock move; a time of zero or less arrives at once instead of dividing by it.
float lockProgress(float t, float time) { return time > 0 ? t / time : 1.f; }
}  // namespace

// A routine goes on after its caller has returned, so the vectors are taken by value; references
// could point to values that are gone.
eng::Routine GameCameraController::ProcLockCameraLerp(float lerpTime, eng::Vec3 pos, eng::Vec3 cameraTargetPos) {
    const eng::Vec3 start = object().position();
    float t = 0;
    for (;;) {
        // The clock advances before the first placement. With a time of 0 the first pass therefore
        // has progress 1, places the camera at pos and ends.
        t = advanceLockClock(t, deltaTime(), lerpTime);
        const eng::Vec3 p = start + (pos - start) * lockProgress(t, lerpTime);
        object().setPosition(p);
        // The aim is worked out anew from each position, so the camera keeps facing the fixed
        // point while it travels.
        object().setRotation(eng::lookRotation(cameraTargetPos - p, eng::Vec3(0, 1, 0)));
        if (t >= lerpTime) co_return;
        co_await eng::nextFrame();
    }
}

eng::Routine GameCameraController::ProcLockCameraTween(float moveTime, eng::Vec3 endTargetPos) {
    // Keeps the follower that was current at the start, so a later SetCameraMove, which swaps
    // m_MoveCtrl, does not make this move jump to another one.
    eng::Ref<GameCameraMoveCtrl> follow = m_MoveCtrl;
    if (!follow) co_return;
    const eng::Vec3 start = follow->object().position();
    float t = 0;
    for (;;) {
        // The follower may have been destroyed while the routine waited for the next frame, so it
        // is checked again before each use.
        if (!follow) co_return;
        t = advanceLockClock(t, deltaTime(), moveTime);
        follow->object().setPosition(start + (endTargetPos - start) * lockProgress(t, moveTime));
        // Has to be called here because in Lock mode onLateUpdate returns before it gets that far.
        CalcEyePos();
        if (t >= moveTime) co_return;
        co_await eng::nextFrame();
    }
}

// --- follow control ---

void GameCameraController::SetCameraMove(eng::SceneObject* player, bool isReset) {
    // The follower lives on the target's object, so without a target there is nowhere to put one.
    if (!m_Target || !world()) return;
    eng::SceneObject& node = *m_Target;
    // Older followers on the same object would compete for its position. One already queued for
    // destruction can still be in the list and is not queued twice.
    for (GameCameraMoveCtrl* old : node.getComponents<GameCameraMoveCtrl>())
        if (!old->isDestroyQueued()) world()->destroy(old);
    GameCameraMoveCtrl* follow = node.addComponent<GameCameraMoveCtrl>();
    m_MoveCtrl = follow;
    // Set before SetInfo, so the share is in place when the follower receives its player.
    follow->m_FollowShareX = m_FollowShareX;
    follow->SetInfo(player, isReset);
}

// Like most of the calls below, this does nothing until SetCameraMove has made a follower.
void GameCameraController::SetIsLockCameraMoveX(bool isLock) {
    if (m_MoveCtrl) m_MoveCtrl->SetIsLockMoveX(isLock);
}

void GameCameraController::SetIsLockCameraMoveY(bool isLock) {
    if (m_MoveCtrl) m_MoveCtrl->SetIsLockMoveY(isLock);
}

void GameCameraController::UpdateCameraMove() {
    if (m_MoveCtrl) m_MoveCtrl->ProcCameraTargetUpdate();
}

void GameCameraController::SetCameraMoveUpdate(bool isUpdate) {
    if (m_MoveCtrl) m_MoveCtrl->SetUpdate(isUpdate);
}

void GameCameraController::ResetCameraMoveTarget() {
    if (m_MoveCtrl) m_MoveCtrl->SetReset();
}

void GameCameraController::SetMoveTargetPopUpMove(const eng::Vec3& pos, float time) {
    if (!m_MoveCtrl) return;
    // The flags are set before the move starts: glide on, the normal update off.
    // SetMoveTargetPopOutMove changes neither flag itself.
    m_MoveCtrl->m_IsGlideMove = true;
    m_MoveCtrl->m_IsUpdate = false;
    m_MoveCtrl->SetPopUpMove(pos, time);
}

void GameCameraController::SetMoveTargetPopOutMove(const eng::Vec3& pos, float time) {
    if (m_MoveCtrl) m_MoveCtrl->SetPopOutMove(pos, time);
}

void GameCameraController::ForceSetPos(const eng::Vec3& pos) {
    if (m_MoveCtrl) m_MoveCtrl->ForcePosSet(pos);
}

void GameCameraController::SetCameraEff(float endTime, bool isPlayer) {
    if (m_MoveCtrl) m_MoveCtrl->SetEffectMove(endTime, isPlayer);
}

eng::Vec3 GameCameraController::GetMoveTargetPos() const {
    // The origin stands for "no follower", which a caller cannot tell from a follower that is
    // really there.
    return m_MoveCtrl ? m_MoveCtrl->object().position() : eng::Vec3(0, 0, 0);
}

void GameCameraController::SetCameraCtrlSetStart() {
    if (m_MoveCtrl) m_MoveCtrl->SetStartInfo();
}

void GameCameraController::SetGameOverCam() {
    if (m_MoveCtrl) m_MoveCtrl->SetGameOverInfo();
}

void GameCameraController::SetCameraMoveStop() {
    if (!m_MoveCtrl) return;
    m_MoveCtrl->m_IsUpdate = false;
    // Ends the tweens running on the camera's object, including those of the shots; the orbit
    // numbers stay where the tweens left them. Without a follower the method has already returned
    // and the tweens run on.
    if (world() && world()->tweens().isTweening(object())) world()->tweens().removeTweens(object());
}

// --- reset ---

void GameCameraController::ResetCameraParam() {
    // Needs the values saved in onStart. They are set at once, without easing.
    m_Dist = m_StDist;
    m_RotX = m_StRotX;
    m_RotY = m_StRotY;
    m_AddHorizontalDist = m_StAddHorizontalDist;
    m_AddHeightDist = m_StAddHeightDist;
    m_AddPosZDist = m_StAddPosZDist;
    // A goal swing cut short would otherwise leave its extra distance in every later shot.
    m_SwingWiden = 0;
    // A reset also ends a lock shot's hold on the camera, as the late update works again from
    // here.
    m_CameraMode = CameraMode::Chase;
    ResetCameraMoveTarget();
}

}  // namespace Game
