#pragma once
// Scrolls the main texture of a renderer's shared material at a constant speed (texture
// widths per second). The material is shared, so every object using it scrolls together.
#include "engine/scene/Behaviour.h"

namespace Game {

class UVScroll : public eng::BehaviourOf<UVScroll> {
public:
    std::string_view typeName() const override { return "UVScroll"; }
    // Fields: "scrollSpeedX", "scrollSpeedY".
    void readJson(const nlohmann::json& fields) override;
    void onStart() override;
    void onUpdate() override;

    // frac(time · speed): the offset after `time` seconds, in [0, 1).
    static float OffsetAt(double time, float speed);

    float scrollSpeedX = 0.1f;
    float scrollSpeedY = 0.1f;

private:
    double m_Time = 0;
};

}  // namespace Game
