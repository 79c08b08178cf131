#pragma once
// The app's system objects. Stand-in: only the fields and the operation the main game
// scene script uses; a later change fills in the system start-up.
#include <string_view>

#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

namespace Qos {

class QoSys {
public:
    static eng::Ref<eng::SceneObject> m_goQoSysAppCtrl;
    static eng::Ref<eng::SceneObject> m_goQoSysAppCanvas;

    static void SetDebugTitleName(std::string_view name) { (void)name; }
};

}  // namespace Qos
