#include "game/player/GamePlayerCtrl.h"

#include "engine/scene/World.h"

namespace Game {

void GamePlayerCtrl::ProcDestroy() {
    if (world()) world()->destroy(owner());
}

}  // namespace Game
