#pragma once
// Controller of a stage camera. Only the operations the game flow calls; the orbit, the
// shots and the follow are filled in by a later change.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace Game {

class GameCameraController : public eng::BehaviourOf<GameCameraController> {
public:
    std::string_view typeName() const override { return "GameCameraController"; }

    void SetCameraMove(eng::SceneObject* player, bool flag) {
        (void)player;
        (void)flag;
    }
    void SetIsLockCameraMoveX(bool flag) { (void)flag; }
    void SetStartInfo() {}
    void SetCameraCtrlSetStart() {}
    void SetStartCam(float time) { (void)time; }
    void SetMoveTargetPopOutMove(const eng::Vec3& position, float time) {
        (void)position;
        (void)time;
    }
    void ResetCameraParam() {}
    void StopCameraMoveTarget() {}
};

}  // namespace Game
