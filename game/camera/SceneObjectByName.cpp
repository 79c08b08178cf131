/*
 * Looks a name up in the caller's own tree first, so a namesake there wins over one elsewhere, and
 * falls back to the world's active objects.
 */
#include "game/camera/SceneObjectByName.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Game {

namespace {

eng::SceneObject* findInTree(eng::SceneObject& node, std::string_view name) {
    if (node.name() == name) return &node;
    // Finishes each child's whole subtree before trying the next sibling; a parent wins over its
    // descendants.
    for (const auto& child : node.children())
        if (eng::SceneObject* found = findInTree(*child, name)) return found;
    return nullptr;
}

}  // namespace

eng::SceneObject* FindSceneObjectByName(const eng::SceneObject& from, std::string_view name) {
    if (name.empty()) return nullptr;
    eng::SceneObject* top = const_cast<eng::SceneObject&>(from).root();
    if (eng::SceneObject* found = top ? findInTree(*top, name) : nullptr) return found;
    return from.world() ? from.world()->findActive(name) : nullptr;
}

}  // namespace Game
