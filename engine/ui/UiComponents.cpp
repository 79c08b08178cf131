/*
 * Ties nine component classes to string keys in the caller's registry, keeping no state of its
 * own. The keys are shared with data files, so renaming one here means renaming it in the template
 * and scene files too.
 */
#include "engine/ui/UiComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRect.h"

namespace eng {

void registerUiComponents(ComponentRegistry& registry) {
    registry.add<Canvas>("Canvas");
    registry.add<UiRect>("UiRect");
    registry.add<Image>("Image");
    registry.add<RawImage>("RawImage");
    registry.add<Text>("Text");
    registry.add<Shadow>("Shadow");
    registry.add<Slider>("Slider");
    registry.add<Button>("Button");
    registry.add<UiEventSystem>("UiEventSystem");
}

}  // namespace eng
