#pragma once
// Keeps a blob shadow (a flat soft disc under the runner) on the floor while its parent
// leaves it: in a jump the disc stays at floor height and shrinks as he rises; once he drops
// below the floor (a fall into a hole) it is hidden, as there is no floor there to fall on.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace Game {

class GmBlobShadow : public eng::BehaviourOf<GmBlobShadow> {
public:
    std::string_view typeName() const override { return "GmBlobShadow"; }
    void onStart() override;
    void onLateUpdate() override;

    // Height of the floor top in world space, and a lift against z-fighting with it.
    static constexpr float FloorY = 0.f;
    static constexpr float Lift = 0.015f;
    // The disc is at full size on the floor and half size this high above it.
    static constexpr float HalfSizeHeight = 2.f;

private:
    void follow();

    eng::Vec3 m_BaseScale{1, 1, 1};
};

}  // namespace Game
