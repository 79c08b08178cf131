#pragma once
// The runner's hit trigger (on his child "PlHitCheck"): routes every contact to the runner by
// the contacted object's tag, first match first:
//   "Goal" -> ProcGoalIn(the goal object = the trigger's parent)   "Wall" -> ProcEnterWall
//   "Gimmick" -> SetProcGimmick   "Item" -> SetProcFlower   "PresentGate" -> SetProcPresentGate
//   "Curve" -> nothing   "Jump" -> ProcJump   "FallCheck" -> SetProcFall
// Leaving a "Wall" while the runner runs frees his steering again.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace Game {

class GamePlayerCtrl;

class GmPlayerHitTriggerCtrl : public eng::BehaviourOf<GmPlayerHitTriggerCtrl> {
public:
    std::string_view typeName() const override { return "GmPlayerHitTriggerCtrl"; }

    eng::Ref<GamePlayerCtrl> m_ParentCtrl;

    void SetInfo(GamePlayerCtrl* ctrl) { m_ParentCtrl = ctrl; }
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerLeave(eng::Collider& other) override;
    // The routing itself, for a contacted object.
    void Enter(eng::SceneObject& go);
    void Leave(eng::SceneObject& go);
};

}  // namespace Game
