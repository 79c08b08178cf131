#pragma once
// A figure of the title set: sets the animator's bool parameters named in "bools" when it
// starts (the runner runs on the spot, the girl waits) and turns the object slowly about
// the vertical by "spin" degrees a second (the flowers on display).
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

class TitleSetActor : public eng::BehaviourOf<TitleSetActor> {
public:
    std::vector<std::string> bools;
    float spin = 0;

    std::string_view typeName() const override { return "TitleSetActor"; }
    // Fields: "bools" (parameter names), "spin".
    void readJson(const nlohmann::json& fields) override;
    void onStart() override;
    void onUpdate() override;
};
