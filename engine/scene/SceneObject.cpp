/*
 * Implements the scene tree: ownership, active state, transforms and component storage. The owning
 * pointer sits in the parent's children_ or the scene's roots_, while parent_, scene_ and world_
 * are plain back pointers that must be kept in step with it. Transform setters store local values
 * and mark the subtree dirty; localToWorld() rebuilds matrices on demand, ancestors first. Changes
 * to activity and components are reported to the world if there is one, so a detached tree can be
 * built without it.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace eng {

namespace {
// Scale applies first, then rotation, then translation. With scale 2, no rotation and position
// (1,0,0), the point (1,0,0) maps to (3,0,0).
Mat4 compose(const Vec3& p, const Quat& r, const Vec3& s) {
    Mat4 m = glm::translate(Mat4(1.f), p) * glm::mat4_cast(r);
    return glm::scale(m, s);
}
}  // namespace

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::SceneObject(const SceneObject& other)
    : Object(other),
      name_(other.name_),
      tag_(other.tag_),
      layer_(other.layer_),
      activeSelf_(other.activeSelf_),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {
    components_.reserve(other.components_.size());
    for (const auto& c : other.components_) {
        // The clone comes back without an owner, so it is linked here before it is stored.
        auto copy = c->cloneComponent();
        copy->owner_ = this;
        components_.push_back(std::move(copy));
    }
    children_.reserve(other.children_.size());
    for (const auto& child : other.children_) {
        auto copy = std::make_unique<SceneObject>(*child);
        copy->parent_ = this;
        children_.push_back(std::move(copy));
    }
}

SceneObject::~SceneObject() {
    // Children and components go first, while this object is still whole.
    children_.clear();
    components_.clear();
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

bool SceneObject::activeInHierarchyOrDetached() const {
    if (world_) return activeInHierarchy_;
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (world_) world_->activityChanged(*this);
}

void SceneObject::refreshActive() {
    // Reads the parent's cached flag, so the parent must be refreshed first; the recursion below
    // goes top-down for that reason.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ != nullptr && world_ != nullptr);
    activeInHierarchy_ = activeSelf_ && parentActive && world_ != nullptr;
    if (!world_) return;
    // Indexed loops re-read the size each turn, so a hook that appends a component or child does
    // not leave a dangling iterator.
    for (std::size_t i = 0; i < components_.size(); ++i) world_->enabledChanged(*components_[i]);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive();
}

SceneObject* SceneObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

// Walks one path segment per turn: "a/b" finds child "a", then "b" within it. Among siblings with
// the same name the first is taken, with no backtracking if the rest of the path fails under it.
// An empty path returns null.
SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& c : current->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return current == this ? nullptr : const_cast<SceneObject*>(current);
}

// Needs a parent or a scene; callers check this first.
std::vector<std::unique_ptr<SceneObject>>& SceneObject::siblings() {
    if (parent_) return parent_->children_;
    return scene_->roots_;
}

int SceneObject::siblingIndex() const {
    if (!parent_ && !scene_) return 0;
    auto& list = const_cast<SceneObject*>(this)->siblings();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return 0;
}

void SceneObject::setSiblingIndex(int index) {
    if (!parent_ && !scene_) return;
    auto& list = siblings();
    int from = siblingIndex();
    // The index is the final position, counted after removal. Moving A to 2 in [A,B,C,D] leaves
    // [B,C,D] and gives [B,C,A,D]. The list holds at least this object, so the clamp range is
    // valid.
    int to = std::clamp(index, 0, int(list.size()) - 1);
    if (from == to) return;
    auto owned = std::move(list[std::size_t(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(owned));
}

void SceneObject::setAsLastSibling() {
    if (!parent_ && !scene_) return;
    setSiblingIndex(int(siblings().size()) - 1);
}

bool SceneObject::isChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

// Returns null if no parent or scene list holds this object. scene_ and world_ are left as they
// were, and setParent() still reads world_ afterwards.
std::unique_ptr<SceneObject> SceneObject::detach() {
    std::unique_ptr<SceneObject> owned;
    if (parent_ || scene_) {
        auto& list = siblings();
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
        if (it != list.end()) {
            owned = std::move(*it);
            list.erase(it);
        }
    }
    parent_ = nullptr;
    markDirty();
    return owned;
}

SceneObject* SceneObject::addChild(std::unique_ptr<SceneObject> child) {
    SceneObject* raw = child.get();
    // Inside a world, the world takes over the attachment; the lines below only link a tree that
    // has none.
    if (world_) return world_->adopt(std::move(child), this);
    raw->parent_ = this;
    raw->markDirty();
    children_.push_back(std::move(child));
    return raw;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorld) {
    if (newParent == parent_ && (newParent || scene_)) return;
    // Refuses a move under itself or a descendant, which would make a cycle.
    if (newParent == this || (newParent && newParent->isChildOf(this))) return;
    // World placement must be read before detach() clears parent_, because it is computed through
    // the parent chain.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    Scene* targetScene = newParent ? newParent->scene_ : scene_;
    World* targetWorld = newParent ? newParent->world_ : world_;

    std::unique_ptr<SceneObject> owned = detach();
    if (!owned) return;  // a detached object belongs to whoever holds it; use addChild
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(owned));
    } else if (targetScene) {
        targetScene->roots_.push_back(std::move(owned));
    }
    if (keepWorld) {
        if (newParent) {
            Quat parentRot = newParent->rotation();
            Vec3 parentScale = newParent->lossyScale();
            // Solves for local values that reproduce the old placement under the new parent. World
            // scale 6 under parent scale 3 gives local scale 2; a parent scale near zero keeps the
            // world value instead of dividing by it.
            localPosition_ = newParent->inverseTransformPoint(worldPos);
            localRotation_ = glm::normalize(glm::inverse(parentRot) * worldRot);
            auto safeDiv = [](float a, float b) { return std::abs(b) < 1e-8f ? a : a / b; };
            localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                           safeDiv(worldScale.z, parentScale.z)};
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    markDirty();
    bool sceneChanged = false;
    forEachInTree([&](SceneObject& o) {
        if (o.scene_ != targetScene) sceneChanged = true;
        o.scene_ = targetScene;
    });
    (void)sceneChanged;
    if (targetWorld && !world_) {
        targetWorld->objectEntered(*this);
    } else if (world_) {
        world_->activityChanged(*this);
    }
}

// --- transform ---

void SceneObject::markDirty() {
    // Rebuilding a matrix cleans all ancestors too, so a clean object never sits below a dirty
    // one. That is what allows the early return here.
    if (dirty_) {
        ++version_;
        return;  // descendants of a dirty object are dirty already
    }
    dirty_ = true;
    ++version_;
    for (auto& c : children_) c->markDirty();
}

std::uint64_t SceneObject::transformVersion() const {
    // Cleaning the chain first matters: markDirty() stops at a dirty ancestor, so without this
    // call a later ancestor move might not reach this object's version_.
    localToWorld();
    return version_;
}

void SceneObject::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    markDirty();
}

void SceneObject::setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    markDirty();
}

void SceneObject::setLocalScale(const Vec3& s) {
    localScale_ = s;
    markDirty();
}

const Mat4& SceneObject::localToWorld() const {
    if (dirty_) {
        Mat4 local = compose(localPosition_, localRotation_, localScale_);
        // The recursion brings each dirty ancestor up to date before its matrix is used.
        worldMatrix_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return worldMatrix_;
}

Mat4 SceneObject::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 SceneObject::position() const { return Vec3(localToWorld()[3]); }

void SceneObject::setPosition(const Vec3& world) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world);
}

Quat SceneObject::rotation() const {
    Quat q = localRotation_;
    // Each ancestor's rotation goes on the left, so the root's is applied last. Quaternions are
    // used rather than the world matrix, which also contains scale.
    for (const SceneObject* o = parent_; o; o = o->parent_) q = o->localRotation_ * q;
    return glm::normalize(q);
}

void SceneObject::setRotation(const Quat& world) {
    // Removes the parent's rotation: a world turn of 120 degrees under a parent turned 90 about
    // the same axis leaves 30 locally.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

// Multiplies scales axis by axis and ignores rotations between levels, so it is approximate when a
// rotated child sits under a non-uniformly scaled parent.
Vec3 SceneObject::lossyScale() const {
    Vec3 s = localScale_;
    for (const SceneObject* o = parent_; o; o = o->parent_) s *= o->localScale_;
    return s;
}

// The w of 1 makes the translation apply, as a point needs.
Vec3 SceneObject::transformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1.f)); }

Vec3 SceneObject::inverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1.f));
}

// --- components ---

Component* SceneObject::addComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    // The world is told last, when the component already has its owner and is in the list.
    if (world_) world_->componentAdded(*raw);
    return raw;
}

}  // namespace eng
