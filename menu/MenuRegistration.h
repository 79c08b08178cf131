#pragma once
// The menu components that scene files name.
namespace eng {
class ComponentRegistry;
}

namespace menu {
void RegisterMenuComponents(eng::ComponentRegistry& registry);
}
