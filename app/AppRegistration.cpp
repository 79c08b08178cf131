/*
 * Ties the names found in scene data to the C++ component classes, then lets the menu module add
 * its own to the same registry.
 */
#include "app/AppRegistration.h"

#include "app/AppBase.h"
#include "app/AppCommon.h"
#include "app/Boot.h"
#include "app/LuTransitionProc.h"
#include "app/LusLodingBarCtrl.h"
#include "app/QoFadeScript.h"
#include "engine/scene/SceneObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "menu/MenuRegistration.h"

namespace Qos {

void RegisterAppComponents(eng::ComponentRegistry& registry) {
    // For AppCommon, AppBase and Boot the key equals typeName(); change both together, along with
    // the data that uses it.
    registry.add<AppCommon>("AppCommon");
    registry.add<AppBase>("AppBase");
    registry.add<Boot>("Boot");
    registry.add<QoFadeScript>("QoFadeScript");
    registry.add<LuTransitionProc>("LuTransitionProc");
    registry.add<LusLodingBarCtrl>("LusLodingBarCtrl");
    menu::RegisterMenuComponents(registry);
}

}  // namespace Qos
