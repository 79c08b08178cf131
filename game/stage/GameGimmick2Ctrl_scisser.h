#pragma once
// Shuttling scissors: the child "Model" runs between x = -2.4 and 2.4; the Animator on the
// model plays at 1.5 times its speed when sped up.
// Template: child "Model" carrying an Animator (optional), and colliders tagged "Gimmick".
#include "game/stage/GameGimmickShuttle.h"

namespace Game {

class GameGimmick2Ctrl_scisser : public eng::Cloneable<GameGimmick2Ctrl_scisser, GameGimmickShuttle> {
public:
    GameGimmick2Ctrl_scisser() : Cloneable(2.4f) {}
    std::string_view typeName() const override { return "GameGimmick2Ctrl_scisser"; }

protected:
    void OnSetInfo(bool isSpdUp) override;
};

}  // namespace Game
