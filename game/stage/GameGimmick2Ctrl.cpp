/*
 * Turns the model's first two children by equal and opposite angles on each move step, skipping a
 * missing child; m_Model must be set by then.
 */
#include "game/stage/GameGimmick2Ctrl.h"

#include "engine/scene/SceneObject.h"

namespace Game {

void GameGimmick2Ctrl::OnMoveFrame(float dt) {
    eng::SceneObject& model = *m_Model;
    const float turn = AddRot * OneRotTime * dt;
    if (model.childCount() > 0) model.child(0)->setLocalEuler(model.child(0)->localEuler() + eng::Vec3(0, 0, turn));
    if (model.childCount() > 1) model.child(1)->setLocalEuler(model.child(1)->localEuler() + eng::Vec3(0, 0, -turn));
}

}  // namespace Game
