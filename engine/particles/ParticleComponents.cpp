/*
 * Ties the string "ParticleEffect" to the C++ class through the registry's add() template.
 */
#include "engine/particles/ParticleComponents.h"

#include "engine/particles/ParticleEffect.h"
#include "engine/resources/ComponentRegistry.h"

namespace eng {

void registerParticleComponents(ComponentRegistry& registry) { registry.add<ParticleEffect>("ParticleEffect"); }

}  // namespace eng
