#pragma once
// Makes a title prompt ("TAP TO START") breathe: its scale swings between 1 and 1 + `scale`
// and its alpha between `minAlpha` and 1, once every `period` seconds, so the eye finds it.
#include "engine/scene/Behaviour.h"

class TitleTextPulse : public eng::BehaviourOf<TitleTextPulse> {
public:
    float period = 1.2f;
    float scale = 0.08f;
    float minAlpha = 0.55f;

    std::string_view typeName() const override { return "TitleTextPulse"; }
    // Fields: "period", "scale", "minAlpha".
    void readJson(const nlohmann::json& fields) override;
    void onUpdate() override;

    // The pulse at `t` seconds: 0 at the start of a period, 1 half way.
    static float Phase(float t, float period);

private:
    float m_Time = 0;
};
