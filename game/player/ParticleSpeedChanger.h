#pragma once
// Tuning aid for effect templates: the simulation speed of the effects on its object and
// its active descendants. Template field: "_spped" (default 1). The speed is applied when it
// is changed through SetSpeed (the tuning hook), not at start.
#include <vector>

#include "engine/particles/ParticleEffect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace Game {

class ParticleSpeedChanger : public eng::BehaviourOf<ParticleSpeedChanger> {
public:
    std::string_view typeName() const override { return "ParticleSpeedChanger"; }
    void readJson(const nlohmann::json& fields) override;

    // Stores the speed and applies it to every collected effect.
    void SetSpeed(float speed);
    float GetSpeed() const { return _spped; }
    static void ChangeSpeed(eng::ParticleEffect* particle, float speed);
    const std::vector<eng::Ref<eng::ParticleEffect>>& GetParticleSystems() const { return _particleSystems; }

    void onStart() override;

private:
    std::vector<eng::Ref<eng::ParticleEffect>> _particleSystems;
    float _spped = 1;
};

}  // namespace Game
