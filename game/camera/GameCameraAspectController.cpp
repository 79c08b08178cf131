/*
 * Derives the vertical field of view from the current screen after each update round. The camera
 * is looked up by its scene name on creation or start. From then on ChangeFOV turns the reference
 * vertical angle into a horizontal one and back for the current aspect.
 */
#include "game/camera/GameCameraAspectController.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/resources/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/camera/SceneObjectByName.h"

namespace Game {

namespace {
constexpr float kDegToRad = 0.017453292f;
}

void GameCameraAspectController::readJson(const nlohmann::json& fields) {
    eng::readField(fields, "m_Camera", m_CameraName);
    eng::readField(fields, "m_BaseAspect", m_BaseAspect);
    eng::readField(fields, "m_BaseFieldOfView", m_BaseFieldOfView);
}

void GameCameraAspectController::onCreate() { resolveCamera(); }

void GameCameraAspectController::onStart() { resolveCamera(); }

void GameCameraAspectController::resolveCamera() {
    if (m_CameraName.empty()) return;
    // Emptying the name makes the lookup and its warning happen once.
    const std::string name = std::exchange(m_CameraName, {});
    eng::SceneObject* found = FindSceneObjectByName(object(), name);
    m_Camera = found ? found->getComponent<eng::Camera>() : nullptr;
    if (!m_Camera)
        eng::log::warning("GameCameraAspectController on \"" + object().name() + "\": m_Camera \"" + name +
                          "\" is no camera object; the field of view is left alone");
}

// Aspect scales the tangent of the half angle, not the angle: 60 degrees at 0.5625 gives about 36.
float GameCameraAspectController::CalcHorizontalFOV(float verticalFOV, float aspect) {
    return 2 * std::atan(std::tan(verticalFOV * kDegToRad / 2) * aspect) / kDegToRad;
}

// The inverse: those 36 degrees at aspect 0.5 give about 66.
float GameCameraAspectController::CalcVerticalFOV(float horizontalFOV, float aspect) {
    return 2 * std::atan(std::tan(horizontalFOV * kDegToRad / 2) / aspect) / kDegToRad;
}

void GameCameraAspectController::ChangeFOV() {
    if (!m_Camera || !world()) return;
    const eng::Screen& screen = world()->screen();
    // A screen or reference without area has no shape to keep: leave the camera as it is.
    if (screen.width <= 0 || screen.height <= 0 || m_BaseAspect.x <= 0 || m_BaseAspect.y <= 0) return;
    // Starts from the reference value, not the camera's current one, so repeated calls do not
    // drift.
    const float horizontal = CalcHorizontalFOV(m_BaseFieldOfView, CalcAspect(m_BaseAspect.x, m_BaseAspect.y));
    m_Camera->setFieldOfView(CalcVerticalFOV(horizontal, CalcAspect(float(screen.width), float(screen.height))));
}

}  // namespace Game
