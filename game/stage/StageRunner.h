#pragma once
// The runner's scene object as the stage objects see it.
namespace eng {
class SceneObject;
}

namespace Game {

// The registered runner, else the active object named "Player" in `near`'s world; null
// when there is none.
eng::SceneObject* StageRunner(const eng::SceneObject& near);

}  // namespace Game
