#pragma once
// Keeps the detailed meshes below an object inactive while the stage camera does not draw
// the object: on its first frame it lists every object below it that has a mesh renderer
// (its own excepted), then switches them off one frame after the owner leaves the stage
// camera's view and on again one frame after it is drawn again. Starts as drawn, so nothing
// is touched until the owner is first missed. The owner needs a renderer of its own.
//
// Scene field "m_ObjList": child paths below the owner to switch as well ("Detail/Leaves").
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

namespace Game {

class LusCameraRendererMeshChange : public eng::BehaviourOf<LusCameraRendererMeshChange> {
public:
    std::string_view typeName() const override { return "LusCameraRendererMeshChange"; }
    void readJson(const nlohmann::json& fields) override;
    void onStart() override;
    void onWillRender(eng::Camera& camera) override;
    void onLateUpdate() override;

    void SetObjs(const std::vector<eng::SceneObject*>& objs);
    bool IsRenderer() const { return m_IsPrevRendered; }

    bool m_IsRendered = false;
    bool m_IsPrevRendered = true;
    std::vector<eng::Ref<eng::SceneObject>> m_ObjList;

private:
    std::vector<std::string> m_ObjPaths;  // from the scene file, resolved on the first frame
};

}  // namespace Game
