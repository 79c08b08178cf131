#pragma once
// How a camera behaviour's scene field names another object ("m_Target": "StageCameraTarget"):
// the first object of that name in the owner's own root tree (depth first, inactive ones
// included, so a scene still loading inactive resolves), else an active object of that name
// anywhere in the loaded scenes.
#include <string_view>

namespace eng {
class SceneObject;
}

namespace Game {

eng::SceneObject* FindSceneObjectByName(const eng::SceneObject& from, std::string_view name);

}  // namespace Game
