/*
 * Ties the menu behaviours to the text names that scene files use for them, filling the registry
 * it is handed in a single call.
 */
#include "menu/MenuRegistration.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "menu/AppCommonDebug.h"
#include "menu/DbgMainMenu.h"
#include "menu/DebugSet.h"
#include "menu/FirstPlayHint.h"
#include "menu/MenuTitle.h"
#include "menu/SplashScreen.h"
#include "menu/TestIsCheckDrawArea.h"
#include "menu/TestLoadingImage.h"
#include "menu/TestLoadingText.h"
#include "menu/TestSaveLoad.h"
#include "menu/TitleSetActor.h"
#include "menu/TitleTextPulse.h"

namespace menu {

// Each string is the key a scene file spells out. Renaming a class must therefore leave its string
// alone, or the scenes that name it no longer find it. A new behaviour needs its own line here
// before a scene can use it.
void RegisterMenuComponents(eng::ComponentRegistry& registry) {
    registry.add<MenuTitle>("MenuTitle");
    registry.add<DbgMainMenu>("DbgMainMenu");
    registry.add<DebugSet>("DebugSet");
    registry.add<TestSaveLoad>("TestSaveLoad");
    registry.add<SplashScreen>("SplashScreen");
    registry.add<AppCommonDebug>("AppCommonDebug");
    registry.add<TestLoadingImage>("TestLoadingImage");
    registry.add<TestLoadingText>("TestLoadingText");
    registry.add<TestIsCheckDrawArea>("TestIsCheckDrawArea");
    registry.add<TitleSetActor>("TitleSetActor");
    registry.add<TitleTextPulse>("TitleTextPulse");
    registry.add<FirstPlayHint>("FirstPlayHint");
}

}  // namespace menu
