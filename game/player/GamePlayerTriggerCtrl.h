#pragma once
// A trigger behaviour that knows its runner and reacts to no contact (kept for templates
// that name it; the game attaches GmPlayerHitTriggerCtrl instead).
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace Game {

class GamePlayerCtrl;

class GamePlayerTriggerCtrl : public eng::BehaviourOf<GamePlayerTriggerCtrl> {
public:
    std::string_view typeName() const override { return "GamePlayerTriggerCtrl"; }
    void SetInfo(GamePlayerCtrl* ctrl) { m_ParentCtrl = ctrl; }
    GamePlayerCtrl* GetParentCtrl() const { return m_ParentCtrl.get(); }

private:
    eng::Ref<GamePlayerCtrl> m_ParentCtrl;
};

}  // namespace Game
