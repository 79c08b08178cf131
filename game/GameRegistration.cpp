#include "game/GameRegistration.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "game/data/DataLoaders.h"

namespace Game {

namespace {

// One line per component type that a template or scene file names.
void addGameComponents(eng::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace

void RegisterGameComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    addGameComponents(eng::ComponentRegistry::global());
}

void SetupWorld(eng::World& world) {
    RegisterGameComponents();
    registerDataLoaders(world.resources());
}

}  // namespace Game
