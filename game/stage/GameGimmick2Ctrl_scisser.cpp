/*
 * Sets the model's animation pace; the shuttle's SetInfo calls it only after finding the model.
 */
#include "game/stage/GameGimmick2Ctrl_scisser.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"

namespace Game {

void GameGimmick2Ctrl_scisser::OnSetInfo(bool isSpdUp) {
    if (auto* animator = m_Model->getComponent<eng::Animator>()) animator->setSpeed(isSpdUp ? 1.5f : 1.f);
}

}  // namespace Game
