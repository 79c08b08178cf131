/*
 * Drives the back and forth run of the model. SetInfo finds it, picks the start and the speed and
 * then calls the kind's hook; until that has worked, onUpdate returns at once.
 */
#include "game/stage/GameGimmickShuttle.h"

#include "engine/core/Log.h"
#include "engine/resources/JsonFields.h"
#include "engine/scene/SceneObject.h"

namespace Game {

void GameGimmickShuttle::readJson(const nlohmann::json& fields) {
    eng::readField(fields, "ReturnPosX", ReturnPosX);
    eng::readField(fields, "DefaultSpd", DefaultSpd);
    eng::readField(fields, "SpeedUpSpd", SpeedUpSpd);
}

void GameGimmickShuttle::SetInfo(float stPosX, bool isSpdUp) {
    m_Model = object().find("Model");
    if (!m_Model) {
        eng::log::warning(std::string(typeName()) + ": \"" + object().name() + "\" has no child \"Model\"; it stays still");
        return;
    }
    eng::SceneObject& model = *m_Model;
    const eng::Vec3 local = model.localPosition();
    // The model's own x decides, not stPosX: with ReturnPosX 2.4, a model placed at x = 3 starts
    // at 2.4, while one placed at 1 starts at stPosX.
    float startX = stPosX;
    if (local.x > ReturnPosX) startX = ReturnPosX;
    else if (local.x < -ReturnPosX) startX = -ReturnPosX;
    model.setLocalPosition({startX, local.y, 0});
    m_AddSpeed = {isSpdUp ? SpeedUpSpd : DefaultSpd, 0, 0};
    OnSetInfo(isSpdUp);
}

void GameGimmickShuttle::onUpdate() {
    eng::SceneObject* model = m_Model.get();
    if (!model || !model->activeInHierarchy()) return;
    const float dt = deltaTime();
    OnMoveFrame(dt);
    if (m_IsMoveRight) {
        model->setLocalPosition(model->localPosition() + m_AddSpeed * dt);
        // Each direction tests only its own end, so a model still a little past the right end
        // after turning is not turned a second time.
        if (model->localPosition().x > ReturnPosX) {
            m_IsMoveRight = false;
            Turn();
        }
    } else {
        model->setLocalPosition(model->localPosition() - m_AddSpeed * dt);
        if (model->localPosition().x < -ReturnPosX) {
            m_IsMoveRight = true;
            Turn();
        }
    }
}

void GameGimmickShuttle::Turn() { m_Model->setEuler(m_Model->euler() + eng::Vec3(0, 180, 0)); }

}  // namespace Game
