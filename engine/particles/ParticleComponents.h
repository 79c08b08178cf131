#pragma once
// Registers the particle effect (ParticleEffect) component types by the names template and scene files give them.
namespace eng {

class ComponentRegistry;

void registerParticleComponents(ComponentRegistry& registry);

}  // namespace eng
