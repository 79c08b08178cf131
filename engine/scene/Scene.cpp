/*
 * Gives access to a scene's root objects without descending into their children.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/SceneObject.h"

namespace eng {

Scene::Scene(World& world, std::string name) : world_(world), name_(std::move(name)) {}
// Defined here because destroying roots_ needs the complete SceneObject type.
Scene::~Scene() = default;

std::vector<SceneObject*> Scene::rootObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

// With duplicate names, the first in root order wins.
SceneObject* Scene::findRoot(std::string_view name) const {
    for (const auto& r : roots_)
        if (r->name() == name) return r.get();
    return nullptr;
}

}  // namespace eng
