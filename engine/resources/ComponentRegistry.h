#pragma once
// Component types by the names template and scene files give them ("Camera", "BoxCollider").
// Each module registers its own types in a function of its own; registerEngineComponents
// calls them all, and the game registers its behaviours the same way.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace eng {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    // The registry the template loader uses; engine types are registered on first use.
    static ComponentRegistry& global();

    template <class T>
    void add(std::string name) {
        add(std::move(name), [] { return std::make_unique<T>(); });
    }
    void add(std::string name, Factory factory);
    // A new default component of that type, or null for an unknown name.
    std::unique_ptr<Component> create(std::string_view name) const;
    bool has(std::string_view name) const { return factories_.count(name) > 0; }

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

// Registers every engine component type (render, UI, physics, audio, animation...).
void registerEngineComponents(ComponentRegistry& registry);

}  // namespace eng
