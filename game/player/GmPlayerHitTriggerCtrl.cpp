/*
 * Passes trigger contacts on to the runner as calls chosen by tag. The collider callbacks only
 * find the owning object; Enter and Leave do the routing and can also be called directly with an
 * object. SetInfo has to supply the runner first, since without one every contact is dropped.
 */
#include "game/player/GmPlayerHitTriggerCtrl.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/player/GamePlayerCtrl.h"

namespace Game {

void GmPlayerHitTriggerCtrl::onTriggerEnter(eng::Collider& other) {
    if (other.owner()) Enter(*other.owner());
}

void GmPlayerHitTriggerCtrl::onTriggerLeave(eng::Collider& other) {
    if (other.owner()) Leave(*other.owner());
}

void GmPlayerHitTriggerCtrl::Enter(eng::SceneObject& go) {
    GamePlayerCtrl* ctrl = m_ParentCtrl.get();
    if (!ctrl) return;
    if (go.compareTag("Goal"))
        ctrl->ProcGoalIn(go.parent(), false);
    else if (go.compareTag("Wall"))
        ctrl->ProcEnterWall(&go);
    else if (go.compareTag("Gimmick"))
        ctrl->SetProcGimmick(&go);
    else if (go.compareTag("Item"))
        ctrl->SetProcFlower(&go);
    else if (go.compareTag("PresentGate"))
        ctrl->SetProcPresentGate(&go);
    else if (go.compareTag("Curve"))
        return;
    else if (go.compareTag("Jump"))
        ctrl->ProcJump(&go);
    else if (go.compareTag("FallCheck"))
        ctrl->SetProcFall(&go);
}

void GmPlayerHitTriggerCtrl::Leave(eng::SceneObject& go) {
    GamePlayerCtrl* ctrl = m_ParentCtrl.get();
    // Leaving a wall during any action other than Run does not call ProcExitWall.
    if (ctrl && go.compareTag("Wall") && ctrl->GetActionProc() == GamePlayerCtrl::ActionProc::Run) ctrl->ProcExitWall();
}

}  // namespace Game
