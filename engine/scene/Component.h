#pragma once
// A component lives on one scene object. Data components (cameras, colliders, images...)
// and behaviours (game logic) share this base and its lifecycle.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Object.h"

namespace eng {

class SceneObject;
class World;

// Identifies a component type that the world keeps a list of (see World::listed).
using ListKey = const void*;
template <class T>
ListKey listKeyOf() {
    static const char key = 0;
    return &key;
}

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    SceneObject* owner() const { return owner_; }
    SceneObject& object() const { return *owner_; }
    World* world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not queued for destruction.
    bool isActiveAndEnabled() const;
    bool isDestroyQueued() const { return destroyQueued_; }

    // A fresh, independent copy with the same field values (owner not set).
    virtual std::unique_ptr<Component> cloneComponent() const = 0;
    // The name a template or scene file gives this type ("" for types no file names).
    virtual std::string_view typeName() const { return {}; }
    // Reads fields from a template. Throws nlohmann::json exceptions (or FieldError) on a
    // malformed value; the loader reports them with the file and place.
    virtual void readJson(const nlohmann::json& fields);

    // Lifecycle. onCreate runs once, when the object is first active in a world; onEnable /
    // onDisable whenever "active and enabled" turns on / off; onDestroy once, at the end of
    // the frame in which destruction was asked (only for components that were created).
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    bool isCreated() const { return created_; }

    // Types the world lists while their components are in it (mesh renderers, lights,
    // cameras, particle effects) return listKeyOf<Type>(), so that the renderer reaches them
    // without walking the scene tree each frame.
    virtual ListKey listKey() const { return nullptr; }

private:
    friend class SceneObject;
    friend class World;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool liveEnabled_ = false;  // last state delivered through onEnable/onDisable
    bool destroyQueued_ = false;
    bool registered_ = false;   // in the world's behaviour list
    std::size_t registryIndex_ = 0;
    bool listed_ = false;        // in the world's list for its listKey()
    std::size_t listIndex_ = 0;
};

// Implements cloneComponent through the copy constructor of Derived.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> cloneComponent() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace eng
