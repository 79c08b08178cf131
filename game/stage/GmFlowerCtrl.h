#pragma once
// A flower on the course: shows the model of its kind and tells the runner's pickup which
// kind it is.
// Templates "Prefab/Flower/SetFlower_001" and "Prefab/Flower/SetFlower_002": child "model"
// whose direct children are the flower models of every kind, indexed by the kind id, and
// a trigger collider tagged "Item" on a direct child of the flower (the runner looks for this
// behaviour on the collider's parent).
#include <cstdint>

#include "engine/scene/Behaviour.h"

namespace Game {

class GmFlowerCtrl : public eng::BehaviourOf<GmFlowerCtrl> {
public:
    std::string_view typeName() const override { return "GmFlowerCtrl"; }

    // id: the StageSetId value of the flower's stage cell (0..19). Shows only the model with
    // that index and turns the flower round (+180 degrees about the vertical axis).
    void SetInfo(std::int32_t id);
    std::int32_t GetFlowerId() const { return m_FlowerId; }
    void SetStart() {}
    void SetProcEnd() {}

private:
    std::int32_t m_FlowerId = 0;
};

}  // namespace Game
