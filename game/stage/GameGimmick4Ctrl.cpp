/*
 * Moves the spike model between two heights with one timer and one phase flag; onUpdate does
 * nothing until SetInfo has found the model.
 */
#include "game/stage/GameGimmick4Ctrl.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace Game {

namespace {
const eng::Vec3 SpikeDown{0, -1, 0};
const eng::Vec3 SpikeUp{0, 0, 0};
constexpr float UpTime = 0.2f;
constexpr float DownTime = 0.75f;
constexpr float PhaseTime = 1.0f;
}  // namespace

void GameGimmick4Ctrl::SetInfo() {
    m_Model = object().find("parts01");
    if (!m_Model) eng::log::warning("GameGimmick4Ctrl: \"" + object().name() + "\" has no child \"parts01\"; it stays still");
}

void GameGimmick4Ctrl::onUpdate() {
    eng::SceneObject* model = m_Model.get();
    // An inactive model stops the timer too, so the cycle goes on from the same point later.
    if (!model || !model->activeInHierarchy()) return;
    m_WaitTimer += deltaTime();
    if (m_IsSpike) {
        // Half of UpTime gives half the way: at 0.1 s the spikes are at y = -0.5.
        if (m_WaitTimer < UpTime) model->setLocalPosition(glm::mix(SpikeDown, SpikeUp, m_WaitTimer / UpTime));
        if (m_WaitTimer > PhaseTime) {
            m_IsSpike = false;
            m_WaitTimer = 0;
        }
    } else {
        if (m_WaitTimer < DownTime) model->setLocalPosition(glm::mix(SpikeUp, SpikeDown, m_WaitTimer / DownTime));
        if (m_WaitTimer > PhaseTime) {
            m_IsSpike = true;
            m_WaitTimer = 0;
        }
    }
}

}  // namespace Game
