#pragma once
// One row of jump stands in front of a jump hole. The stage builder switches on one stand
// per stand cell of the row and writes the length of the hole that follows; the runner
// reads that length from the jump set of the stand he hit.
// Template "Prefab/Gimmick/Gimmick_Jump_001": children "JumpSet_0", "JumpSet_1" and
// "JumpSet_2" (one stand per lane), each with a trigger tagged "Jump" and an Animator with
// a state "Railroadcrossing".
#include "engine/scene/Behaviour.h"

namespace Game {

class GmJumpSetCtrl : public eng::BehaviourOf<GmJumpSetCtrl> {
public:
    std::string_view typeName() const override { return "GmJumpSetCtrl"; }
    void readJson(const nlohmann::json& fields) override;

    // Switches every stand off.
    void SetInfo();
    // Switches on the stand "JumpSet_<no>".
    void SetActiveJumpSet(int no);
    void SetJumpDist(float dist) { m_JumpDist = dist; }
    float GetJumpDist() const { return m_JumpDist; }

    // Length along z of the jump hole after the stands; 0 when no hole follows. The stage
    // builder writes it when it reaches the hole's end.
    float m_JumpDist = 0;

    static constexpr int JumpSetNum = 3;
};

}  // namespace Game
