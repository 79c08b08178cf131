#pragma once
// Turntable gimmick: once set up it turns about the vertical axis at 90 degrees per second.
// Templates "Prefab/Gimmick/Gimmick_001_Pink" and "Prefab/Gimmick/Gimmick_001_Green", with
// colliders tagged "Gimmick".
#include "engine/core/Math.h"
#include "game/stage/GameGimmickCtrl.h"

namespace Game {

class GameGimmick1Ctrl : public eng::Cloneable<GameGimmick1Ctrl, GameGimmickCtrl> {
public:
    std::string_view typeName() const override { return "GameGimmick1Ctrl"; }

    // Starts the turn; isReverse turns it the other way (-90 degrees per second).
    void SetInfo(bool isReverse);
    bool IsRoll() const { return m_IsRoll; }
    eng::Vec3 GetAddRot() const { return m_AddRot; }

    void onUpdate() override;

    static constexpr float AddRot = 90;
    static constexpr float OneRotTime = 1.0f;

private:
    bool m_IsRoll = false;
    eng::Vec3 m_AddRot{0, 0, 0};
};

}  // namespace Game
