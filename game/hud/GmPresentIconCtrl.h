#pragma once
// One of the five present slots of the HUD ("PresentIcon1".."5"). At a gate the next slot
// pops up showing the present the runner got; at the goal the present jumps in an arc into
// the heart gauge. The children of "Present_001/Plus" and "Present_001/Minus" follow the
// order of PlusPresentId and MinusPresentId: the present id is the child index.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace eng {
class SceneObject;
}

namespace Game {

class GmPresentIconCtrl : public eng::BehaviourOf<GmPresentIconCtrl> {
public:
    static constexpr float InTime = 0.25f;
    static constexpr float MoveTime = 0.3f;
    static constexpr float MoveHeight = 1.5f;

    std::string_view typeName() const override { return "GmPresentIconCtrl"; }

    void SetInit();
    void SetInfo(int presentId, bool isPlus);
    void SetMove(const eng::Vec3& target);
    void ProcReset();

    eng::Routine ProcIn();
    eng::Routine ProcMove(eng::Vec3 target);

    eng::Ref<eng::SceneObject> m_PlusItem;
    eng::Ref<eng::SceneObject> m_MinusItem;
    bool m_IsPlus = false;
    eng::Ref<eng::SceneObject> m_Effect;
};

}  // namespace Game
