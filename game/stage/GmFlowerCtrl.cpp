/*
 * Switches all flower models off and then the one at the index id on. An id without a model leaves
 * them all off, yet the id is still stored.
 */
#include "game/stage/GmFlowerCtrl.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace Game {

void GmFlowerCtrl::SetInfo(std::int32_t id) {
    m_FlowerId = id;
    eng::SceneObject& flower = object();
    if (eng::SceneObject* model = flower.find("model")) {
        for (const auto& child : model->children()) child->setActive(false);
        if (id >= 0 && std::size_t(id) < model->childCount()) model->child(std::size_t(id))->setActive(true);
        else
            eng::log::warning("GmFlowerCtrl: flower \"" + flower.name() + "\" has no model for kind " + std::to_string(id) +
                              " (" + std::to_string(model->childCount()) + " under \"model\")");
    } else {
        eng::log::warning("GmFlowerCtrl: flower \"" + flower.name() + "\" has no child \"model\"");
    }
    // The turn is added to the current angle, so a second SetInfo would turn the flower back.
    flower.setLocalEuler(flower.localEuler() + eng::Vec3(0, 180, 0));
}

}  // namespace Game
