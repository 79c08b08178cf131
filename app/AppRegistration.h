#pragma once
// The app framework's component types that templates and scene files name.
namespace eng {
class ComponentRegistry;
}

namespace Qos {

void RegisterAppComponents(eng::ComponentRegistry& registry);

}  // namespace Qos
