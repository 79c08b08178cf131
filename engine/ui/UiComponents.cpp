#include "engine/ui/UiComponents.h"

#include "engine/resources/ComponentRegistry.h"

namespace eng {

void registerUiComponents(ComponentRegistry&) {}

}  // namespace eng
