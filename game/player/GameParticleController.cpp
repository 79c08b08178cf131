/*
 * Collects the particle effects under its object at start, plays the first, and from then on
 * either follows a target or, once all have stopped, destroys the object.
 */
#include "game/player/GameParticleController.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Game {

void GameParticleController::SetLateCreate(float _waitTime) { startRoutine(LateCreate(_waitTime)); }

eng::Routine GameParticleController::LateCreate(float _waitTime) {
    // Disabled during the wait, the controller neither plays the effect nor mistakes its stopped
    // state for the end.
    setEnabled(false);
    co_await eng::waitSeconds(_waitTime);
    setEnabled(true);
}

void GameParticleController::onStart() {
    eng::SceneObject& root = object();
    if (!root.getComponent<eng::ParticleEffect>()) root.addComponent<eng::ParticleEffect>();
    m_Particle.clear();
    for (eng::ParticleEffect* effect : root.getComponentsInChildren<eng::ParticleEffect>()) m_Particle.emplace_back(effect);
    if (!m_Particle.empty()) m_Particle.front()->play();
}

void GameParticleController::onUpdate() {
    bool allStopped = true;
    // A vanished effect counts as stopped, so one lost reference cannot keep the object alive.
    for (const auto& effect : m_Particle)
        if (effect && !effect->isStopped()) {
            allStopped = false;
            break;
        }
    if (allStopped) {
        world()->destroy(&object());
        return;
    }
    // If the target disappears, the effect stays where it last was and plays out.
    if (eng::SceneObject* target = m_goObj.get()) object().setPosition(target->position());
}

}  // namespace Game
