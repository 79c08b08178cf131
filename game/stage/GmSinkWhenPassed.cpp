/*
 * Polls the runner's z each update, then drives a one-way squash from a timer whose sign holds the
 * state.
 */
#include "game/stage/GmSinkWhenPassed.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/MainGameTestStaticInfo.h"

namespace Game {

void GmSinkWhenPassed::onUpdate() {
    if (m_Timer < 0) {
        eng::SceneObject* runner = MainGameTestStaticInfo::GetPlayer();
        if (!runner || runner->position().z < object().position().z + PassMargin) return;
        m_Timer = 0;
        // Captured once, so later frames scale the original height and don't compound.
        m_StScale = object().localScale();
    }
    m_Timer = std::min(m_Timer + time().deltaTime, SinkTime);
    // At 0.05 s, left is 2/3; the clamp above stops it going negative.
    const float left = 1 - m_Timer / SinkTime;
    object().setLocalScale(eng::Vec3(m_StScale.x, m_StScale.y * left, m_StScale.z));
    if (m_Timer >= SinkTime) object().setActive(false);
}

}  // namespace Game
