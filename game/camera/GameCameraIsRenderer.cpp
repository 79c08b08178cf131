/*
 * Collects a draw notice from the stage camera during one frame and publishes it in the next late
 * update through IsRenderer.
 */
#include "game/camera/GameCameraIsRenderer.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace Game {

void GameCameraIsRenderer::onWillRender(eng::Camera& camera) {
    if (camera.object().name() == StageCameraName) m_IsRendered = true;
}

void GameCameraIsRenderer::onLateUpdate() {
    if (m_IsRendered != m_IsPrevRendered) m_IsPrevRendered = m_IsRendered;
    m_IsRendered = false;
}

}  // namespace Game
