#pragma once
// Marks the runner's head root below "Body", so that it is found by behaviour type.
#include "engine/scene/Behaviour.h"

namespace Game {

class GmGetHeadCtrl : public eng::BehaviourOf<GmGetHeadCtrl> {
public:
    std::string_view typeName() const override { return "GmGetHeadCtrl"; }
    void SetStart() {}
    void SetProcEnd() {}
    void SetInfo() {}
};

}  // namespace Game
