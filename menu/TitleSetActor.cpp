/*
 * Applies the fields read from JSON: the animator flags once at start, the turn on every update.
 */
#include "menu/TitleSetActor.h"

#include "engine/core/Time.h"
#include "engine/animation/Animator.h"
#include "engine/resources/JsonFields.h"
#include "engine/scene/SceneObject.h"

void TitleSetActor::readJson(const nlohmann::json& fields) {
    eng::readField(fields, "bools", bools);
    eng::readField(fields, "spin", spin);
}

void TitleSetActor::onStart() {
    auto* animator = object().getComponentInChildren<eng::Animator>();
    if (!animator) return;
    // The animator may sit on a child; without one the names are ignored.
    for (const std::string& name : bools) animator->setBool(name, true);
}

void TitleSetActor::onUpdate() {
    if (spin == 0) return;
    eng::Vec3 e = object().localEuler();
    // Scaled by frame time: 30 degrees a second over 0.02 s adds 0.6 degrees.
    e.y += spin * time().deltaTime;
    object().setLocalEuler(e);
}
