#pragma once
// A scene object: name, tag, layer, active flag, a transform in a hierarchy, and components.
// Its parent (or its scene, for a root) owns it; it owns its children and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {

class Scene;
class World;

class SceneObject : public Object {
public:
    explicit SceneObject(std::string name = "Object");
    // Deep copy: children and components with their field values; detached (no parent,
    // scene or world). Handles inside the copy still point where the source's pointed.
    SceneObject(const SceneObject& other);
    ~SceneObject() override;

    // --- identity ---
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    // --- activity ---
    bool activeSelf() const { return activeSelf_; }
    // Active itself, all its ancestors active, and placed in a world.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool isDestroyQueued() const { return destroyQueued_; }

    // --- hierarchy ---
    SceneObject* parent() const { return parent_; }
    SceneObject* root();
    Scene* scene() const { return scene_; }
    World* world() const { return world_; }
    // Moves this object under `parent` (null: a root of its current scene). With
    // keepWorld the world placement stays; otherwise the local values stay.
    void setParent(SceneObject* parent, bool keepWorld = true);
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t index) const;
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    // One-level child by name, or a child path "a/b/c". Inactive children are found too.
    SceneObject* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    bool isChildOf(const SceneObject* ancestor) const;
    // Adds a detached object as the last child (local placement kept).
    SceneObject* addChild(std::unique_ptr<SceneObject> child);
    // Takes this object out of its parent or scene and hands it to the caller.
    std::unique_ptr<SceneObject> detach();

    // --- transform ---
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q);
    Vec3 localEuler() const { return quatToEuler(localRotation_); }
    void setLocalEuler(const Vec3& degrees) { setLocalRotation(eulerToQuat(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s);

    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    Vec3 euler() const { return quatToEuler(rotation()); }
    void setEuler(const Vec3& degrees) { setRotation(eulerToQuat(degrees)); }
    Vec3 lossyScale() const;
    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    void translate(const Vec3& worldDelta) { setPosition(position() + worldDelta); }
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
    // Bumped whenever this object's world placement may have changed.
    std::uint64_t transformVersion() const;

    // --- components ---
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        addComponent(std::move(owned));
        return raw;
    }
    Component* addComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object and its descendants, depth first in child order.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchyOrDetached()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }

    // Visits this object and every descendant, depth first.
    template <class F>
    void forEachInTree(F&& visit) {
        visit(*this);
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->forEachInTree(visit);
    }

private:
    friend class World;
    friend class Scene;

    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchyOrDetached()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& child : children_) child->collect<T>(out, includeInactive);
    }
    // Objects outside a world (templates) count as active when their own flags say so.
    bool activeInHierarchyOrDetached() const;
    void markDirty();
    void refreshActive();  // recompute activeInHierarchy_ for this subtree, running hooks
    std::vector<std::unique_ptr<SceneObject>>& siblings();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;

    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    World* world_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 worldMatrix_{1.f};
    mutable bool dirty_ = true;
    mutable std::uint64_t version_ = 1;
};

}  // namespace eng
