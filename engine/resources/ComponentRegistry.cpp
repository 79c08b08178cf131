/*
 * Maps type names to factories that build components.
 */
#include "engine/resources/ComponentRegistry.h"

namespace eng {

ComponentRegistry& ComponentRegistry::global() {
    static ComponentRegistry registry = [] {
        ComponentRegistry r;
        // Must work on r: calling global() from here would re-enter the static's own
        // initialisation.
        registerEngineComponents(r);
        return r;
    }();
    return registry;
}

// Adding a name again replaces its factory.
void ComponentRegistry::add(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }

std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
}

}  // namespace eng
