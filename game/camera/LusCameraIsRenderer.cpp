/*
 * Feeds the stage camera's draw notices into the shared toggle, once SetObjs has supplied a list.
 */
#include "game/camera/LusCameraIsRenderer.h"

#include "engine/render/Camera.h"
#include "game/camera/GameCameraIsRenderer.h"
#include "game/camera/RenderToggleList.h"

namespace Game {

void LusCameraIsRenderer::onWillRender(eng::Camera& camera) {
    if (camera.object().name() == StageCameraName) m_IsRendered = true;
}

void LusCameraIsRenderer::onLateUpdate() {
    // Leaves m_IsRendered uncleared while idle, so an earlier draw still counts at the first
    // switch.
    if (!m_IsUpdate) return;
    ApplyRenderToggle(m_IsRendered, m_IsPrevRendered, m_ObjList);
}

void LusCameraIsRenderer::SetObjs(const std::vector<eng::SceneObject*>& objs) {
    m_ObjList.assign(objs.begin(), objs.end());
    m_IsUpdate = true;
}

}  // namespace Game
