#pragma once
// The switch shared by the render toggles: when what the stage camera did in the last frame
// differs from the state last acted on, every listed object is activated (drawn) or
// deactivated (not drawn) and the new state is kept. The drawn flag is then cleared for the
// frame about to be drawn. Objects that are gone are skipped.
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

namespace Game {

inline void ApplyRenderToggle(bool& isRendered, bool& isPrevRendered, const std::vector<eng::Ref<eng::SceneObject>>& objs) {
    if (isRendered != isPrevRendered) {
        for (const auto& obj : objs)
            if (obj) obj->setActive(isRendered);
        isPrevRendered = isRendered;
    }
    isRendered = false;
}

}  // namespace Game
