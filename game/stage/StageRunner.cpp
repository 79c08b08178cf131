#include "game/stage/StageRunner.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Game {

eng::SceneObject* StageRunner(const eng::SceneObject& near) {
    eng::World* world = near.world() ? near.world() : eng::World::current();
    return world ? world->findActive("Player") : nullptr;
}

}  // namespace Game
