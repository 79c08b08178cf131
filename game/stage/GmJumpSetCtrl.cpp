/*
 * Switches the stands of a row by child name. SetInfo has to run before SetActiveJumpSet, because
 * it turns off all three stands.
 */
#include "game/stage/GmJumpSetCtrl.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/resources/JsonFields.h"
#include "engine/scene/SceneObject.h"

namespace Game {

void GmJumpSetCtrl::readJson(const nlohmann::json& fields) { eng::readField(fields, "m_JumpDist", m_JumpDist); }

void GmJumpSetCtrl::SetInfo() {
    for (int i = 0; i < JumpSetNum; ++i) {
        const std::string name = "JumpSet_" + std::to_string(i);
        if (eng::SceneObject* stand = object().find(name)) stand->setActive(false);
        else eng::log::warning("GmJumpSetCtrl: \"" + object().name() + "\" has no child \"" + name + "\"");
    }
}

// Stands switched on earlier stay on, so one call per cell builds up the row; a number without a
// matching child only logs a warning.
void GmJumpSetCtrl::SetActiveJumpSet(int no) {
    const std::string name = "JumpSet_" + std::to_string(no);
    if (eng::SceneObject* stand = object().find(name)) stand->setActive(true);
    else eng::log::warning("GmJumpSetCtrl: \"" + object().name() + "\" has no stand \"" + name + "\"");
}

}  // namespace Game
