/*
 * Fills a registry by calling each module's registration function in turn.
 */
#include "engine/resources/ComponentRegistry.h"

namespace eng {

// Declared by hand, so a name or signature that matches no module's definition shows up only when
// linking.
void registerUiComponents(ComponentRegistry& registry);
void registerRenderComponents(ComponentRegistry& registry);
void registerParticleComponents(ComponentRegistry& registry);
void registerAnimationComponents(ComponentRegistry& registry);
void registerPhysicsComponents(ComponentRegistry& registry);
void registerAudioComponents(ComponentRegistry& registry);

// Each module adds a registerXxxComponents(ComponentRegistry&) function and a call here.
void registerEngineComponents(ComponentRegistry& registry) {
    // add() replaces an existing entry, so if two modules used the same name, the later call would
    // win.
    registerUiComponents(registry);
    registerRenderComponents(registry);
    registerParticleComponents(registry);
    registerAnimationComponents(registry);
    registerPhysicsComponents(registry);
    registerAudioComponents(registry);
}

}  // namespace eng
