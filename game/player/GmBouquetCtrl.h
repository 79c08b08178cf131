#pragma once
// A bouquet of a single flower kind that grows in three levels: its direct children are its
// flower heads, shown as the level rises and drawn closer and smaller while the bouquet
// itself grows. Nothing in the game places it; a template may carry it.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

namespace Game {

class GmBouquetCtrl : public eng::BehaviourOf<GmBouquetCtrl> {
public:
    static constexpr float GrowTime = 0.25f;

    std::string_view typeName() const override { return "GmBouquetCtrl"; }
    void onStart() override { m_StRot = object().localRotation(); }
    void onUpdate() override;

    void SetInfo(int id);
    int GetFlowerId() const { return m_FlowerId; }
    void SetProcFlowerUpdate(int num);
    void SetProcFollowEnable(float t, float targetTime) {
        (void)t;
        (void)targetTime;
    }
    void SetStart() {}
    void SetProcEnd() {}

    eng::Routine ProcFlowerUpdate(int num);
    eng::Routine ProcFollowEnable(float targetTime);

    int m_FlowerId = 0;
    eng::Quat m_StRot{1, 0, 0, 0};
    eng::Vec3 m_StScale{0.5f, 0.5f, 0.5f};
    std::vector<eng::Ref<eng::SceneObject>> m_FlowerList;
    bool m_IsPosFollow = false;
    eng::Ref<eng::SceneObject> m_HandPos;
    eng::RoutineHandle m_ProcRoutine;
};

}  // namespace Game
