#pragma once
// A gimmick whose child "Model" runs back and forth across the course between -ReturnPosX
// and ReturnPosX, turning round at each end. GameGimmick2Ctrl and GameGimmick2Ctrl_scisser
// are its two kinds. Template fields: "ReturnPosX", "DefaultSpd", "SpeedUpSpd".
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "game/stage/GameGimmickCtrl.h"

namespace Game {

class GameGimmickShuttle : public GameGimmickCtrl {
public:
    explicit GameGimmickShuttle(float returnPosX) : ReturnPosX(returnPosX) {}
    void readJson(const nlohmann::json& fields) override;

    // Puts the model at stPosX (or at the end it is already beyond) and sets its speed:
    // SpeedUpSpd when isSpdUp, else DefaultSpd.
    void SetInfo(float stPosX, bool isSpdUp);

    eng::SceneObject* GetModel() const { return m_Model.get(); }
    bool IsMoveRight() const { return m_IsMoveRight; }
    eng::Vec3 GetAddSpeed() const { return m_AddSpeed; }

    void onUpdate() override;

    float ReturnPosX;
    float DefaultSpd = 1;
    float SpeedUpSpd = 1.5f;
    static constexpr float AddRot = 90;
    static constexpr float OneRotTime = 1.0f;

protected:
    // Kind-specific parts of the set-up and of each frame, before the model moves.
    virtual void OnSetInfo(bool /*isSpdUp*/) {}
    virtual void OnMoveFrame(float /*dt*/) {}

    eng::Ref<eng::SceneObject> m_Model;

private:
    void Turn();

    bool m_IsMoveRight = true;
    eng::Vec3 m_AddSpeed{0, 0, 0};
};

}  // namespace Game
