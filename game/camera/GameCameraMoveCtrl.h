#pragma once
// Moves the camera target node ("StageCameraTarget") after the runner. The stage camera's
// controller attaches it to the node when a runner is created; the runner's movement code
// calls one following step after each move, so the node never moves by itself per frame.
// It also glides the node to given points (the start pop-out, the goal pop-up) through the
// tween service and shakes it for a while. It never touches the camera: the camera
// controllers read the node's position after all per-frame updates.
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"

namespace Game {

class GameCameraMoveCtrl : public eng::BehaviourOf<GameCameraMoveCtrl> {
public:
    // Unused tuning values, kept with the class.
    static constexpr float CheckUnderPosZ = 13.1f;
    static constexpr float CheckTopPosZ = 0;
    static constexpr float CheckRightPosX = 5;
    static constexpr float CheckLeftPosX = 5;

    // What a glide was started with; kept for reference only.
    struct GlideParams {
        eng::Vec3 from{0};
        eng::Vec3 to{0};
        float time = 0;
        eng::Easing easing = eng::Easing::Linear;
        eng::TweenId id;
    };

    std::string_view typeName() const override { return "GameCameraMoveCtrl"; }
    void onStart() override;

    void SetInfo(eng::SceneObject* player, bool isReset);
    // One following step; does nothing while following is off.
    void ProcCameraTargetUpdate();
    void SetUpdate(bool isUpdate) { m_IsUpdate = isUpdate; }
    void SetGoalEnd() { m_IsUpdate = false; }
    void SetProcEnd() { m_IsUpdate = false; }
    void SetIsLockMoveX(bool isLock) { m_IsLockMoveX = isLock; }
    void SetIsLockMoveY(bool isLock) { m_IsLockMoveY = isLock; }
    void SetReset();
    void ForcePosSet(const eng::Vec3& pos);
    // Following off, then a pop-up glide.
    void SetCameraMove(const eng::Vec3& pos, float time);
    // Glide, ease-out quadratic; following stays as it is.
    void SetPopUpMove(const eng::Vec3& pos, float time);
    // Glide, ease-out circular; following is off during the glide and on again at its end.
    void SetPopOutMove(const eng::Vec3& pos, float time);
    void SetCameraPopUp(const eng::Vec3& pos);
    void SetCameraPopout();
    // Shakes the node for endTime seconds; with isPlayer its y snaps to the runner's after.
    void SetEffectMove(float endTime, bool isPlayer);
    void SetStartInfo() {}
    void SetGameOverInfo() {}

    // Tween callbacks of the glides.
    void OnUpdateDist(const eng::Vec3& pos);
    void OnUpdateDist2(const eng::Vec3& pos);
    void OnCompleteChangeDist() { m_IsGlideMove = false; }
    void OnCompleteChangeDist2() { m_IsUpdate = true; }

    bool m_IsUpdate = false;
    bool m_IsLockMoveX = true;
    bool m_IsLockMoveY = true;
    eng::Vec3 m_StPos{0};
    eng::Ref<eng::SceneObject> m_Player;
    eng::Vec3 m_MoveBeforePos{0};
    float m_StPlayerToThisDist = 0;
    GlideParams m_MoveHash;
    bool m_IsGlideMove = false;
    eng::Vec3 m_AddEffPos{0};
    // The share of the runner's x the node takes (1: all of it). Below 1 the camera swings
    // only part of the way into an outer lane, so the course, not the grass beside it, fills
    // the screen and the runner stands on his lane's side of the middle.
    float m_FollowShareX = 1;

private:
    void startGlide(const eng::Vec3& pos, float time, eng::Easing easing, bool isPopOut);
    eng::Routine SetEffectMove2(float endTime, bool isPlayer);
};

}  // namespace Game
