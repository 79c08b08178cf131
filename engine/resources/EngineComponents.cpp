#include "engine/resources/ComponentRegistry.h"

namespace eng {

// Each module adds a registerXxxComponents(ComponentRegistry&) function and a call here.
void registerEngineComponents(ComponentRegistry&) {}

}  // namespace eng
