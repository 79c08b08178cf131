#pragma once
// The runner: the character the player steers along the course. He runs forward by himself;
// a finger dragged left and right moves him across, within a band around the course centre,
// smoothed over 0.15 s and held off side walls. What he meets on the course reaches him
// through his hit trigger (GmPlayerHitTriggerCtrl): flowers, present gates, gimmicks, jump
// stands, holes, walls and the goal, where the proposal sequence ends the attempt.
//
// The operations live in one file per job:
//   GamePlayerCtrl.cpp           creation, pre-run pose, run start, animation and state
//                                switches, the per-frame advance, removal
//   GamePlayerCtrl_Steering.cpp  touch steering and the side-wall lock
//   GamePlayerCtrl_Actions.cpp   damage slow-down, jump, fall, slopes
//   GamePlayerCtrl_Pickups.cpp   flowers, gimmick hits, gates, bouquet size rank events
//   GamePlayerCtrl_Goal.cpp      goal entry and the proposal sequence
//
// The template ("Human_Boy_001") must provide, below the root (rigid body, collider,
// animator): "Body" (faces "head", "head1", "head2", a GmGetHeadCtrl), a child with
// GmGetHand holding "DummyBouquet", "Bouquet_001", "PlHitCheck" and "SpotLight_Bad". A
// missing one is logged once at creation and the runner goes on without that piece.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/data/GameRecords.h"

namespace eng {
class Animator;
class Collider;
class Rigidbody;
class SceneObject;
}  // namespace eng

namespace Game {

class GmBouquetCtrl2;
class GmGirlCtrl;
class GmGetHeadCtrl;
class GmPlayerHitTriggerCtrl;

class GamePlayerCtrl : public eng::BehaviourOf<GamePlayerCtrl> {
public:
    enum class ActionProc : std::int32_t { None = 0, Idle, Run, GoalIn, Damage, Jump, Curve, Fall, Dead };
    // Each value but None is also the name of a bool parameter of the runner's animator.
    enum class AnimationTransitionId : std::int32_t {
        None = 0,
        isRun,
        isDead,
        isDamage,
        isJump,
        isLand,
        isNotice,
        isGoalRunStop,
        isMuchBouquet,
        isPropose,
    };
    static const char* AnimParameterName(AnimationTransitionId id);

    static constexpr float DefaultMaxMoveSpeed = 7.5f;
    static constexpr float RLMoveSpped = 6.75f;
    static constexpr float LimitMoveX = 1.8f;
    static constexpr float WallDistance = 0.2f;
    static constexpr float GameOverUIEnableToTime = 1.45f;
    // Steering smoothing time and the drag below which nothing moves (pixels).
    static constexpr float MoveLerpTime = 0.15f;
    static constexpr float DragDeadZone = 0.1f;

    std::string_view typeName() const override { return "GamePlayerCtrl"; }

    eng::Vec3 m_MoveLimitChecker{0, 0, 0};
    int m_MoveDirNo = 0;

    // --- life (GamePlayerCtrl.cpp) ---
    void onStart() override;  // creation
    void onUpdate() override;
    void onLateUpdate() override;
    void onDestroy() override;
    virtual void SetStartInfo();
    virtual void SetStart();
    eng::Routine SetProcStart();
    void ChangeAnim(AnimationTransitionId animId);
    void ChangeActionProc(ActionProc proc);
    void ProcDestroy();
    void ProcReset();
    void ChangeRunning(bool isReset);
    void SetEffectGlitter();
    float GetNowOffsetY() const { return m_OffsetPosY; }

    // --- steering (GamePlayerCtrl_Steering.cpp) ---
    virtual void SetTouchBegin();
    virtual void SetTouchStationaryAndMove(const eng::Vec3& stTapPos, const eng::Vec3& tapPos);
    virtual void SetTouchEnd();
    void ProcMove(const eng::Vec3& stTapPos, const eng::Vec3& tapPos);
    void ProcEnterWall(eng::SceneObject* go);
    void ProcExitWall();
    void ProcEnterFrontWall() { m_IsWallFront = true; }

    // --- actions (GamePlayerCtrl_Actions.cpp) ---
    eng::Routine ProcGimmick();
    void ProcJump(eng::SceneObject* go);
    eng::Routine ProcJumpping(eng::Ref<eng::SceneObject> go, float jumpDist);
    void SetProcFall(eng::SceneObject* go);
    eng::Routine ProcFallGameOver();
    void SetProcSlope(eng::SceneObject* go);
    void SetProcSlopeEnd(eng::SceneObject* go);
    eng::Routine ProcSlopeEnd();

    // --- contacts (GamePlayerCtrl_Pickups.cpp) ---
    void SetProcFlower(eng::SceneObject* go);
    void SetProcGimmick(eng::SceneObject* go);
    void SetProcPresentGate(eng::SceneObject* go);
    // The rank the next rank effect belongs to (its size label's place).
    int m_RankEffectNo = 0;
    static constexpr float RankEffectScale = 1.2f;
    void SetEffectBouquetRankUP();
    void SetEffectBouquetRankDown();

    // --- goal (GamePlayerCtrl_Goal.cpp) ---
    void ProcGoalIn(eng::SceneObject* goalCheck, bool isGO);
    eng::Routine ProcGoalEnd(eng::Ref<eng::SceneObject> goal);
    int GetClearPoint();

    // --- read access ---
    ActionProc GetActionProc() const { return m_ActionProc; }
    AnimationTransitionId GetAnimId() const { return m_AnimId; }
    float GetNowMaxSpeed() const { return m_NowMaxSpeed; }
    eng::Vec3 GetMokuTekiPos() const { return m_MokuTekiPos; }
    float GetMoveLerpTimer() const { return m_MoveLerpTimer; }
    eng::Vec3 GetPrevTapPosition() const { return m_PrevTapPosition; }
    eng::Vec3 GetPrevDir() const { return m_PrevDir; }
    eng::Vec3 GetBeginTapPosition() const { return m_BeginTapPosition; }
    bool IsSetWallLock() const { return m_IsSetWallLock; }
    float GetSetWallLockPosX() const { return m_SetWallLockPosX; }
    int GetTotalGetFlowerNum() const { return m_TotalGetFlowerNum; }
    const std::array<int, 4>& GetFlowerNum() const { return m_GetFlowerNum; }
    const std::vector<FlowerData>& GetFlowerDataList() const { return m_FlowerDataList; }
    const std::vector<PresentData>& GetPresentList() const { return m_GetPresentList; }
    GmBouquetCtrl2* GetBouquetCtrl() const;
    GmPlayerHitTriggerCtrl* GetHitCtrl() const;
    eng::Animator* GetAnimator() const;
    // The heart percentage of the last proposal (after the cap and the presents).
    int GetGoalPoint() const { return m_GoalPoint; }
    bool IsGoalSequenceEnded() const { return m_IsGoalEnd; }
    // Whether creation has run (on the runner's first frame).
    bool IsCreated() const { return m_IsCreated; }

    // Hands in the stage's flower list directly (tests; the stage set-up reads it from the
    // stage list in SetStartInfo).
    void SetFlowerDataList(const std::vector<FlowerData>& list) { m_FlowerDataList = list; }

private:
    // Lookups and helpers shared by the files of this class.
    void create();
    void logMissing(const std::string& what) const;
    eng::SceneObject* bodyChild(std::string_view name) const;
    void setBodyFace(std::string_view off, std::string_view on);
    eng::SceneObject* handObject() const;
    eng::SceneObject* dummyBouquet() const;
    void updateCamera() const;
    void setAnimFloat(std::string_view name, float value) const;
    // Index of the kind in the stage's flower list, or -1.
    int flowerIndex(int flowerId) const;
    void rankEvent(int rank, bool isUp);
    eng::SceneObject* createEffectOnRunner(int ptNo);
    // The girl of a goal; a goal without one is said once (at the stage set-up or the goal).
    GmGirlCtrl* goalGirl(eng::SceneObject* goal) const;

    ActionProc m_ActionProc = ActionProc::None;
    AnimationTransitionId m_AnimId = AnimationTransitionId::None;
    AnimationTransitionId m_NowWalkAnimId = AnimationTransitionId::None;
    eng::Vec3 m_StPos{0, 0, 0};
    eng::Ref<eng::Rigidbody> m_Rigid;
    eng::Ref<eng::Animator> m_Animator;
    eng::Ref<eng::Collider> m_Collider;
    eng::Ref<GmPlayerHitTriggerCtrl> m_PlHitCtrl;
    float m_NowMaxSpeed = DefaultMaxMoveSpeed;
    float m_DefaultSpeed = DefaultMaxMoveSpeed;
    float m_AddSpeed = 0;
    eng::Vec3 m_BeginTapPosition{0, 0, 0};
    eng::Vec3 m_PrevTapPosition{0, 0, 0};
    bool m_IsStTapUpdata = false;
    eng::Vec3 m_PrevDir{0, 0, 0};
    bool m_IsWallStop = false;
    bool m_IsWallFront = false;
    bool m_IsSetWallLock = false;
    bool m_IsSetWallLockDirR = false;
    float m_SetWallLockPosX = 0;
    eng::Vec3 m_MokuTekiPos{0, 0, 0};
    float m_MoveLerpTimer = 10;
    float m_OffsetPosY = 0;
    eng::Ref<eng::SceneObject> m_GoalEffect;
    eng::Vec3 m_GoalMoveDir{0, 0, 0};
    eng::Ref<eng::SceneObject> m_Body;
    float m_BodyStPosY = 0;
    bool m_IsSlope = false;
    eng::Ref<GmGetHeadCtrl> m_BodyHeadRoot;
    int m_TotalGetFlowerNum = 0;
    std::array<int, 4> m_GetFlowerNum{0, 0, 0, 0};
    std::vector<FlowerData> m_FlowerDataList;
    eng::Ref<GmBouquetCtrl2> m_BouquetCtrl;
    std::vector<PresentData> m_GetPresentList;

    bool m_IsCreated = false;
    bool m_IsGoalIn = false;
    bool m_IsGoalEnd = false;
    int m_GoalPoint = 0;
    mutable bool m_IsZeroScreenLogged = false;
    mutable std::vector<std::string> m_LoggedMissing;
};

}  // namespace Game
