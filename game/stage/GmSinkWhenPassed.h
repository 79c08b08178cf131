#pragma once
// Sinks a tall course object (a present gate, a signboard) into the floor once the runner has
// left it behind: the running camera sits low behind him, and a passed arch or board would
// otherwise fill the lower part of the screen for a moment. It shrinks to nothing in its
// height over SinkTime and is then switched off.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace Game {

class GmSinkWhenPassed : public eng::BehaviourOf<GmSinkWhenPassed> {
public:
    static constexpr float PassMargin = 0.8f;  // how far behind the runner it starts to sink
    static constexpr float SinkTime = 0.15f;

    std::string_view typeName() const override { return "GmSinkWhenPassed"; }
    void onUpdate() override;

    bool IsSinking() const { return m_Timer >= 0; }

private:
    float m_Timer = -1;  // below 0 while it stands
    eng::Vec3 m_StScale{1};
};

}  // namespace Game
