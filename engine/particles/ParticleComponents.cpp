#include "engine/particles/ParticleComponents.h"

#include "engine/resources/ComponentRegistry.h"

namespace eng {

void registerParticleComponents(ComponentRegistry&) {}

}  // namespace eng
