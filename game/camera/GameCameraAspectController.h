#pragma once
// Keeps a camera's horizontal field of view the same on every screen shape: the vertical
// field of view is derived, every frame after the updates, from the one the camera has on
// a reference screen.
//
// Scene fields: "m_Camera" (the name of the camera's object, found as SceneObjectByName.h
// says; none by default), "m_BaseAspect" (reference screen size, [1080, 1920]) and
// "m_BaseFieldOfView" (vertical degrees on the reference screen, 60).
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace Game {

class GameCameraAspectController : public eng::BehaviourOf<GameCameraAspectController> {
public:
    std::string_view typeName() const override { return "GameCameraAspectController"; }
    void readJson(const nlohmann::json& fields) override;
    void onCreate() override;
    void onStart() override;
    void onLateUpdate() override { ChangeFOV(); }

    static float CalcAspect(float width, float height) { return width / height; }
    // Degrees in and out.
    static float CalcHorizontalFOV(float verticalFOV, float aspect);
    static float CalcVerticalFOV(float horizontalFOV, float aspect);
    // Applies the reference screen's horizontal angle to the camera for the current screen.
    void ChangeFOV();

    eng::Ref<eng::Camera> m_Camera;
    eng::Vec2 m_BaseAspect{1080, 1920};
    float m_BaseFieldOfView = 60;

private:
    void resolveCamera();
    std::string m_CameraName;  // from the scene file, until it is resolved
};

}  // namespace Game
