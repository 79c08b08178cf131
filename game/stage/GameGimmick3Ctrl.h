#pragma once
// Road-closed signboard: it stands still; the runner's contact does the rest.
// Template "Prefab/Gimmick/Gimmick_Signboard", with a collider tagged "Gimmick".
#include "game/stage/GameGimmickCtrl.h"

namespace Game {

class GameGimmick3Ctrl : public eng::Cloneable<GameGimmick3Ctrl, GameGimmickCtrl> {
public:
    std::string_view typeName() const override { return "GameGimmick3Ctrl"; }
    void SetInfo() {}
};

}  // namespace Game
