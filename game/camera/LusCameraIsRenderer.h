#pragma once
// Switches a list of objects on while the stage camera draws this object and off while it
// does not, one frame after the camera's change. Idle until SetObjs gives it a list. The
// object needs a renderer of its own.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

namespace Game {

class LusCameraIsRenderer : public eng::BehaviourOf<LusCameraIsRenderer> {
public:
    std::string_view typeName() const override { return "LusCameraIsRenderer"; }
    void onWillRender(eng::Camera& camera) override;
    void onLateUpdate() override;

    // Replaces the list (in order) and starts switching.
    void SetObjs(const std::vector<eng::SceneObject*>& objs);
    bool IsRender() const { return m_IsPrevRendered; }

    bool m_IsRendered = false;
    bool m_IsPrevRendered = false;
    bool m_IsUpdate = false;
    std::vector<eng::Ref<eng::SceneObject>> m_ObjList;
};

}  // namespace Game
