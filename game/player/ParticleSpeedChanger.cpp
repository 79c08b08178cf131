/*
 * Collects the effects once in onStart and writes a new simulation speed to them in SetSpeed,
 * which before onStart only stores the value because the list is still empty.
 */
#include "game/player/ParticleSpeedChanger.h"

#include "engine/resources/JsonFields.h"
#include "engine/scene/SceneObject.h"

namespace Game {

void ParticleSpeedChanger::readJson(const nlohmann::json& fields) { eng::readField(fields, "_spped", _spped); }

void ParticleSpeedChanger::onStart() {
    _particleSystems.clear();
    for (eng::ParticleEffect* effect : object().getComponentsInChildren<eng::ParticleEffect>()) _particleSystems.emplace_back(effect);
}

void ParticleSpeedChanger::SetSpeed(float speed) {
    _spped = speed;
    for (const auto& effect : _particleSystems) ChangeSpeed(effect.get(), _spped);
}

void ParticleSpeedChanger::ChangeSpeed(eng::ParticleEffect* particle, float speed) {
    if (particle) particle->simulationSpeed = speed;
}

}  // namespace Game
