#pragma once
// Spike trap: the child "parts01" shoots up from y = -1 to 0 in 0.2 s, stays up until 1 s,
// sinks back in 0.75 s and stays down until the next second is over; then again.
// Template "Prefab/Gimmick/Gimmick_004": child "parts01" (the spikes, with colliders tagged
// "Gimmick").
#include "engine/scene/Object.h"
#include "game/stage/GameGimmickCtrl.h"

namespace Game {

class GameGimmick4Ctrl : public eng::Cloneable<GameGimmick4Ctrl, GameGimmickCtrl> {
public:
    std::string_view typeName() const override { return "GameGimmick4Ctrl"; }

    void SetInfo();
    eng::SceneObject* GetModel() const { return m_Model.get(); }
    bool IsSpike() const { return m_IsSpike; }
    float GetWaitTimer() const { return m_WaitTimer; }

    void onUpdate() override;

private:
    eng::Ref<eng::SceneObject> m_Model;
    bool m_IsSpike = true;
    float m_WaitTimer = 0;
};

}  // namespace Game
