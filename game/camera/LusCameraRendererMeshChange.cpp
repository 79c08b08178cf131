/*
 * Builds its list on start, then lets each late update act on the draw notice left by the previous
 * frame. Paths from the scene file come first, followed by the owners of the mesh renderers found
 * below.
 */
#include "game/camera/LusCameraRendererMeshChange.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/JsonFields.h"
#include "game/camera/GameCameraIsRenderer.h"
#include "game/camera/RenderToggleList.h"

namespace Game {

void LusCameraRendererMeshChange::readJson(const nlohmann::json& fields) {
    eng::readField(fields, "m_ObjList", m_ObjPaths);
}

void LusCameraRendererMeshChange::onStart() {
    for (const std::string& path : m_ObjPaths) {
        if (eng::SceneObject* obj = object().find(path)) m_ObjList.emplace_back(obj);
        else
            eng::log::warning("LusCameraRendererMeshChange on \"" + object().name() + "\": m_ObjList entry \"" + path +
                              "\" is not below it; left out");
    }
    m_ObjPaths.clear();
    eng::SceneObject* self = &object();
    for (eng::MeshRenderer* renderer : object().getComponentsInChildren<eng::MeshRenderer>()) {
        eng::SceneObject* owner = renderer->owner();
        // Switched off, the owner could not be drawn again, and the list would never come back on.
        if (owner == self) continue;
        // Compares with the last entry only, which is enough when one object's renderers come in a
        // row.
        if (!m_ObjList.empty() && m_ObjList.back() == owner) continue;  // one entry per object
        m_ObjList.emplace_back(owner);
    }
}

void LusCameraRendererMeshChange::onWillRender(eng::Camera& camera) {
    if (camera.object().name() == StageCameraName) m_IsRendered = true;
}

void LusCameraRendererMeshChange::onLateUpdate() { ApplyRenderToggle(m_IsRendered, m_IsPrevRendered, m_ObjList); }

// Drops what onStart found; a list set before onStart is extended by it instead.
void LusCameraRendererMeshChange::SetObjs(const std::vector<eng::SceneObject*>& objs) {
    m_ObjList.assign(objs.begin(), objs.end());
}

}  // namespace Game
