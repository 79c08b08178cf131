#pragma once
// Marks the runner's hand that holds the bouquet, so that it is found by behaviour type.
#include "engine/scene/Behaviour.h"

namespace Game {

class GmGetHand : public eng::BehaviourOf<GmGetHand> {
public:
    std::string_view typeName() const override { return "GmGetHand"; }
    void SetStart() {}
    void SetProcEnd() {}
    void SetInfo() {}
};

}  // namespace Game
