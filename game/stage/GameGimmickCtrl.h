#pragma once
// What every gimmick behaviour shares: it does nothing until its SetInfo, and SetStart /
// SetProcEnd are hooks that do nothing. The runner's reaction to a gimmick belongs to the
// runner (contact tag "Gimmick").
#include "engine/scene/Behaviour.h"

namespace Game {

class GameGimmickCtrl : public eng::Behaviour {
public:
    void SetStart() {}
    void SetProcEnd() {}
};

}  // namespace Game
