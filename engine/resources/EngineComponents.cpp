#include "engine/resources/ComponentRegistry.h"

namespace eng {

void registerUiComponents(ComponentRegistry& registry);

// Each module adds a registerXxxComponents(ComponentRegistry&) function and a call here.
void registerEngineComponents(ComponentRegistry& registry) {
    registerUiComponents(registry);
}

}  // namespace eng
