#pragma once
// A flying piece of a burst block: removes its object `time` seconds after its first frame.
#include "engine/scene/Behaviour.h"

namespace Game {

class BlockChildCtrl : public eng::BehaviourOf<BlockChildCtrl> {
public:
    std::string_view typeName() const override { return "BlockChildCtrl"; }
    // Template field: "time".
    void readJson(const nlohmann::json& fields) override;

    void onStart() override;

    float time = 3;

private:
    eng::Routine DestroyLater(float seconds);
};

}  // namespace Game
