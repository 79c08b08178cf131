/*
 * Adds a yaw step to the local angles each frame once SetInfo has chosen its sign: 9 degrees for
 * 0.1 s.
 */
#include "game/stage/GameGimmick1Ctrl.h"

#include "engine/scene/SceneObject.h"

namespace Game {

void GameGimmick1Ctrl::SetInfo(bool isReverse) {
    m_IsRoll = true;
    m_AddRot = {0, isReverse ? -AddRot : AddRot, 0};
}

void GameGimmick1Ctrl::onUpdate() {
    if (!m_IsRoll) return;
    object().setLocalEuler(object().localEuler() + m_AddRot * OneRotTime * deltaTime());
}

}  // namespace Game
