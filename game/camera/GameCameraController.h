#pragma once
// Controller of a stage camera: its orbit description around the target point and the
// canned shots. The operations are all here so that the runner, the goal and the game flow
// can call them; the orbit, the shots and the follow are filled in by a later change.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace Game {

class GameCameraController : public eng::BehaviourOf<GameCameraController> {
public:
    std::string_view typeName() const override { return "GameCameraController"; }

    // Game flow.
    void SetCameraMove(eng::SceneObject* player, bool isReset) {
        (void)player;
        (void)isReset;
    }
    void SetStartInfo() {}
    void SetCameraCtrlSetStart() {}
    void SetStartCam(float time) { (void)time; }
    void SetMoveTargetPopOutMove(const eng::Vec3& position, float time) {
        (void)position;
        (void)time;
    }
    void ResetCameraParam() {}
    void StopCameraMoveTarget() {}

    // Runner movement, jumps, falls, slopes.
    void UpdateCameraMove() {}
    void SetIsLockCameraMoveX(bool isLock) { (void)isLock; }
    void SetIsLockCameraMoveY(bool isLock) { (void)isLock; }

    // Bouquet size rank changes.
    void SetBouquetSizeChange(float time, int no) {
        (void)time;
        (void)no;
    }

    // Goal and proposal shots.
    void SetLockCamera(const eng::Vec3& pos, const eng::Vec3& angle) {
        (void)pos;
        (void)angle;
    }
    void SetGoalInfo(float addHeight) { (void)addHeight; }
    void SetMoveTargetPopUpMove(const eng::Vec3& pos, float time) {
        (void)pos;
        (void)time;
    }
    void SetGoalCam1(float time) { (void)time; }
    void SetGoalCam2(float time) { (void)time; }
};

}  // namespace Game
