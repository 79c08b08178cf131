#pragma once
// Shuttle gimmick with two spinning parts: the child "Model" runs between x = -1.6 and 1.6,
// and its children 0 and 1 spin in opposite senses at 90 degrees per second about z.
// Template "Prefab/Gimmick/Gimmick_002": child "Model" with (at least) two children, and
// colliders tagged "Gimmick" that move with the model.
#include "game/stage/GameGimmickShuttle.h"

namespace Game {

class GameGimmick2Ctrl : public eng::Cloneable<GameGimmick2Ctrl, GameGimmickShuttle> {
public:
    GameGimmick2Ctrl() : Cloneable(1.6f) {}
    std::string_view typeName() const override { return "GameGimmick2Ctrl"; }

protected:
    void OnMoveFrame(float dt) override;
};

}  // namespace Game
