#pragma once
// Records whether the stage camera ("StageCamera") drew this object in the last completed
// frame. The object needs a renderer of its own: that is what the camera is tested against.
#include "engine/scene/Behaviour.h"

namespace Game {

// The camera whose drawing the render toggles watch.
inline constexpr const char* StageCameraName = "StageCamera";

class GameCameraIsRenderer : public eng::BehaviourOf<GameCameraIsRenderer> {
public:
    std::string_view typeName() const override { return "GameCameraIsRenderer"; }
    void onWillRender(eng::Camera& camera) override;
    // Before drawing: take over what the last frame's drawing said.
    void onLateUpdate() override;

    bool IsRenderer() const { return m_IsPrevRendered; }

    bool m_IsRendered = false;
    bool m_IsPrevRendered = false;
};

}  // namespace Game
