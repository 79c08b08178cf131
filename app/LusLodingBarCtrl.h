#pragma once
// The loading bar on the transition's loading screen: fills over m_MaxTime seconds once the
// transition has started the scene script's routine. Its timer carries on from where it was
// each time the loading screen shows.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace eng {
class Slider;
}

class LusLodingBarCtrl : public eng::BehaviourOf<LusLodingBarCtrl> {
public:
    float m_MaxTime = 1.5f;
    eng::Ref<eng::Slider> m_LoadingSlider;
    float m_Timer = 0;

    std::string_view typeName() const override { return "LusLodingBarCtrl"; }
    void readJson(const nlohmann::json& fields) override;
    void onStart() override;
    void onUpdate() override;
};
