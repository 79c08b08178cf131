#pragma once
// Rides on every effect GameParticleGenerator creates: plays the effect when it starts,
// optionally keeps it on a moving object, and destroys the effect's object once all its
// particle effects have stopped.
#include <vector>

#include "engine/particles/ParticleEffect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace Game {

class GameParticleController : public eng::BehaviourOf<GameParticleController> {
public:
    std::string_view typeName() const override { return "GameParticleController"; }

    // The object whose world position the effect takes every frame (null: none).
    void SetObj(eng::SceneObject* _go) { m_goObj = _go; }
    eng::SceneObject* GetObj() const { return m_goObj.get(); }
    // Holds the controller (and so the play) back for _waitTime seconds.
    void SetLateCreate(float _waitTime);

    const std::vector<eng::Ref<eng::ParticleEffect>>& GetParticles() const { return m_Particle; }

    void onStart() override;
    void onUpdate() override;

private:
    eng::Routine LateCreate(float _waitTime);

    std::vector<eng::Ref<eng::ParticleEffect>> m_Particle;
    eng::Ref<eng::SceneObject> m_goObj;
};

}  // namespace Game
