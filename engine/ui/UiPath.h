#pragma once
// Names a scene object in log lines by its path from the root ("AppCanvas/Gauge/Fill").
#include <string>

#include "engine/scene/SceneObject.h"

namespace eng {

inline std::string uiObjectPath(const SceneObject* object) {
    if (!object) return "(no object)";
    std::string path = object->name();
    for (const SceneObject* o = object->parent(); o; o = o->parent()) path = o->name() + "/" + path;
    return path;
}

// The path of `target` below `ancestor` ("Fill Area/Fill"), or empty when it is not below it.
inline std::string uiRelativePath(const SceneObject* ancestor, const SceneObject* target) {
    if (!ancestor || !target || target == ancestor || !target->isChildOf(ancestor)) return {};
    std::string path = target->name();
    for (const SceneObject* o = target->parent(); o && o != ancestor; o = o->parent()) path = o->name() + "/" + path;
    return path;
}

}  // namespace eng
