#pragma once
// A block that bursts into flying pieces. After SetExec, at the end of that frame's updates
// every rigid body below the block (inactive ones too) becomes a free piece: it leaves the
// block, stops being kinematic, gets a BlockChildCtrl that removes it after the given time,
// and is thrown up and away from the runner; then the block's own object is destroyed.
// Template: any tree whose pieces carry a Rigidbody (kinematic until the burst).
#include "engine/scene/Behaviour.h"

namespace Game {

class BlockCtrl : public eng::BehaviourOf<BlockCtrl> {
public:
    std::string_view typeName() const override { return "BlockCtrl"; }
    // Template field: "m_Timer".
    void readJson(const nlohmann::json& fields) override;

    // Requests the burst; the pieces live `timer` seconds.
    void SetExec(float timer);
    bool IsExec() const { return m_IsExec; }
    float GetTimer() const { return m_Timer; }

    void onLateUpdate() override;

private:
    void Burst();

    bool m_IsExec = false;
    float m_Timer = 3;
};

}  // namespace Game
