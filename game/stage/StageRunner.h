#pragma once
// The runner's scene object as the stage objects see it.
namespace eng {
class SceneObject;
}

namespace Game {

// The runner registered in MainGameTestStaticInfo; null when there is none.
eng::SceneObject* StageRunner();

}  // namespace Game
