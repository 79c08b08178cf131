#pragma once
// Places a stage camera every frame from an orbit description around a target point: a
// distance, an elevation and an azimuth in degrees, and three offsets along the world axes
// that shift the framing without turning the camera. Offers the game's canned shots (title
// close-up, start, bouquet growth, goal, clear, failure, curves), applied at once or through
// value tweens, the lock shots, and the follow control of the camera target node.
//
// The main game has two of these, on "StageCamera" and "StageCamera_StageBG"; callers give
// both the same shots so that the two cameras stay superimposed. Only the stage camera's
// controller gets a follow behaviour (GameCameraMoveCtrl on the target node).
//
// Scene fields: "m_MoveSpeed", "m_Dist", "m_AddHeightDist", "m_AddHorizontalDist",
// "m_AddPosZDist", "m_RotX", "m_RotY", "m_CameraMode" (0 Free, 1 Chase, 2 Lock),
// "m_Target" (the name of the target node, found as SceneObjectByName.h says) and
// "m_FollowShareX" (the share of the runner's steering the target node follows, handed to the
// follow behaviour; 1 by default).
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"
#include "game/camera/GameCameraMoveCtrl.h"

namespace Game {

class GameCameraController : public eng::BehaviourOf<GameCameraController> {
public:
    enum class CameraMode : std::int32_t {
        Free = 0,   // placement around the stored target point
        Chase = 1,  // the target point follows m_Target, then placement
        Lock = 2,   // the camera stays where the last operation put it
    };

    // What the last value tween was started with; kept for reference only.
    struct TweenParams {
        float from = 0;
        float to = 0;
        float time = 0;
        eng::Easing easing = eng::Easing::Linear;
        eng::TweenId id;
    };

    // Unused tuning values, kept with the class.
    static constexpr float DefaultRotSpeed = 3.0f;
    static constexpr float DistLimitMin = 0.5f;
    static constexpr float DegToRad = 0.017453292f;
    // A screen of 9:16, the shape the scene values are made for.
    static constexpr float BaseScreenAspect = 0.5625f;

    std::string_view typeName() const override { return "GameCameraController"; }
    void readJson(const nlohmann::json& fields) override;
    void onCreate() override;
    void onStart() override;
    void onLateUpdate() override;

    // --- mode and target ---
    void SetCametaMode(CameraMode mode) { m_CameraMode = mode; }
    void SetTarget(eng::SceneObject* go);
    void ResetTarget();
    eng::SceneObject* GetTarget() const { return m_Target.get(); }

    // --- placement ---
    // Eye offset from the orbit description, then camera at target point + offset looking
    // at the target point, then shifted along world up, x and z by the three offsets.
    void CalcEyePos();

    // --- shots ---
    void SetStartInfo();
    void SetStartCam(float time);
    void SetBouquetSizeChange(float time, int no);
    void SetGoalInfo(float addHeight);
    void SetGoalCam1(float time);
    void SetGoalCam2(float time);
    void SetClearCam(float time, float rotY);
    void SetFailedCam(float time, float rotY);
    void SetStartEff(float time, bool isIn);
    void SetCurveCam(float time, int dirNo, bool isRight);
    // Elevation as a fraction: 0..1 maps to 5..80 degrees.
    void SetRotXValue(float value) { m_RotX = 5 + 75 * value; }
    float GetRotXValue() const { return (m_RotX - 5) / 75; }

    // --- lock shots (mode Lock, following stopped) ---
    void SetLockCamera(const eng::Vec3& pos, const eng::Vec3& angle);
    void SetLockCamera_Lerp(float lerpTime, const eng::Vec3& pos, const eng::Vec3& cameraTargetPos);
    void SetLockCamera_Tween(float moveTime, const eng::Vec3& endTargetPos);

    // --- follow control (nothing while there is no follow behaviour) ---
    void SetCameraMove(eng::SceneObject* player, bool isReset);
    void SetIsLockCameraMoveX(bool isLock);
    void SetIsLockCameraMoveY(bool isLock);
    void UpdateCameraMove();
    void StopCameraMoveTarget() { SetCameraMoveUpdate(false); }
    void SetGoalGameOverCam() { SetCameraMoveUpdate(false); }
    void SetCameraMoveUpdate(bool isUpdate);
    void ResetCameraMoveTarget();
    void SetMoveTargetPopUpMove(const eng::Vec3& pos, float time);
    void SetMoveTargetPopOutMove(const eng::Vec3& pos, float time);
    void ForceSetPos(const eng::Vec3& pos);
    void SetCameraEff(float endTime, bool isPlayer);
    eng::Vec3 GetMoveTargetPos() const;
    void SetCameraCtrlSetStart();
    void SetGameOverCam();
    void SetCameraMoveStop();
    GameCameraMoveCtrl* GetMoveCtrl() const { return m_MoveCtrl.get(); }

    // Back to the start description and mode Chase; running tweens go on.
    void ResetCameraParam();

    // --- tween callbacks: each stores the value it is given ---
    void OnUpdateDistOnly(float dist) { m_Dist = dist; }
    void OnUpdateRotYOnly(float rot) { m_RotY = rot; }
    void OnUpdateRotXOnly(float rot) { m_RotX = rot; }
    void OnUpdateAddHeightOnly(float height) { m_AddHeightDist = height; }
    void OnUpdateAddHorizontalOnly(float height) { m_AddHorizontalDist = height; }
    void OnUpdateAddPosZOnly(float height) { m_AddPosZDist = height; }
    // The goal swing's progress 0 to 1: the camera steps back by GoalSwingWiden at its middle.
    void OnUpdateGoalSwing(float progress);

    // --- getters ---
    float GetRotX() const { return m_RotX; }
    float GetRotY() const { return m_RotY; }
    float GetStRotX() const { return m_StRotX; }
    float GetStDist() const { return m_StDist; }
    float GetStAddHeightDist() const { return m_StAddHeightDist; }
    float GetDist() const { return m_Dist; }
    CameraMode GetCameraMode() const { return m_CameraMode; }
    const eng::Vec3& GetEyePos() const { return m_EyePos; }
    const eng::Vec3& GetTargetPos() const { return m_TargetPos; }

    // Set per camera in the scene.
    float m_MoveSpeed = 0.5f;
    float m_Dist = 12;
    float m_AddHeightDist = 0;
    float m_AddHorizontalDist = 0;
    float m_AddPosZDist = 0;
    float m_RotX = 15;
    float m_RotY = 0;
    CameraMode m_CameraMode = CameraMode::Chase;
    eng::Ref<eng::SceneObject> m_Target;
    float m_FollowShareX = 1;
    // Added to m_Dist while the goal swing passes the couple's side, where at the shot's own
    // distance neither would fit the narrow portrait view; 0 otherwise.
    float m_SwingWiden = 0;
    static constexpr float GoalSwingWiden = 2.2f;
    // The goal close-up's sideways shift along world x (the bouquet in the runner's right
    // hand stays in frame).
    static constexpr float GoalCloseUpShiftX = 0.2f;

    // Captured on the first frame.
    float m_StDist = 0;
    float m_StRotX = 0;
    float m_StRotY = 0;
    float m_StMoveSpeed = 0;
    float m_StAddHorizontalDist = 0;
    float m_StAddHeightDist = 0;
    float m_StAddPosZDist = 0;

    eng::Vec3 DefaultTargetPos{0, 0.5f, 0};
    eng::Vec3 m_TargetPos{0, 0, 0};
    eng::Vec3 m_EyePos{0, 0, 0};
    eng::Ref<GameCameraMoveCtrl> m_MoveCtrl;
    TweenParams m_DistHash;

private:
    using Store = void (GameCameraController::*)(float);
    // One value tween on the camera's own object from `from` to `to`, delivering to `store`.
    void tweenValue(float from, float to, float time, eng::Easing easing, Store store);
    // Adapts the orbit to a screen narrower than 9:16.
    void adaptToScreen();
    void resolveTargetName();
    void stopFollowForLock();
    eng::Routine ProcLockCameraLerp(float lerpTime, eng::Vec3 pos, eng::Vec3 cameraTargetPos);
    eng::Routine ProcLockCameraTween(float moveTime, eng::Vec3 endTargetPos);

    std::string m_TargetName;  // from the scene file, until it is resolved
};

}  // namespace Game
