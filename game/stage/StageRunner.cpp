/*
 * Looks the runner up afresh on each call and caches nothing.
 */
#include "game/stage/StageRunner.h"

#include "game/flow/MainGameTestStaticInfo.h"

namespace Game {

eng::SceneObject* StageRunner() { return MainGameTestStaticInfo::GetPlayer(); }

}  // namespace Game
