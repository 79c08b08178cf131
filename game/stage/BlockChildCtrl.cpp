/*
 * Waits in a routine and then destroys its own object; the delay is passed when onStart runs, so
 * `time` has to be set before that.
 */
#include "game/stage/BlockChildCtrl.h"

#include "engine/resources/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Game {

void BlockChildCtrl::readJson(const nlohmann::json& fields) { eng::readField(fields, "time", time); }

void BlockChildCtrl::onStart() { startRoutine(DestroyLater(time)); }

eng::Routine BlockChildCtrl::DestroyLater(float seconds) {
    co_await eng::waitSeconds(seconds);
    world()->destroy(&object());
}

}  // namespace Game
