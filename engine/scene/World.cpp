/*
 * Runs the frame loop of a game world and carries its objects from creation to destruction. A step
 * advances the clock, then runs fixed steps, starts, updates, routines, tweens, late updates,
 * rendering and end-of-frame work, in that order. Trees come in through adopt, which links them to
 * an owner before objectEntered registers their components and lets the hooks run. Behaviours and
 * listed components sit in flat arrays and remember their own index; removal leaves a null slot,
 * closed only at the end of a frame, so loops in progress keep their positions. destroy only flags
 * and queues, and endOfFrame runs the final hooks and frees the memory, whereas unloadScene and
 * the destructor do so at once.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Services.h"
#include "engine/render/RenderBackend.h"
#include "engine/resources/BuiltAssetsDir.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tweens.h"

namespace eng {

namespace {
World*& currentWorld() {
    static World* world = nullptr;
    return world;
}

// The explicit option wins, then the environment variable, then the built-in directory. A variable
// that is set but empty counts as unset.
std::string resolveAssetsDir(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("PETAL_ASSETS"); env && *env) return env;
    return builtAssetsDir();
}
}  // namespace

World::World(WorldOptions options)
    : assetsDir_(resolveAssetsDir(options.assetsDir)), options_(std::move(options)), random_(options_.seed) {
    routines_ = std::make_unique<RoutineScheduler>(time_);
    tweens_ = std::make_unique<Tweens>(*this);
    physics_ = std::make_unique<Physics>(*this);
    resources_ = std::make_unique<Resources>(*this, assetsDir_);
    sceneLoader_ = std::make_unique<SceneLoader>(*this);
    services_ = std::make_unique<Services>();
    // Worlds can nest: the newest becomes current, and its destructor puts the previous one back
    // if it is still current itself.
    previousCurrent_ = currentWorld();
    currentWorld() = this;
}

World::~World() {
    tearingDown_ = true;
    // Routines stop before any hook runs. All trees are then retired while every scene still
    // exists, so an onDestroy can still reach objects in other scenes.
    routines_->stopAll();
    for (auto& scene : scenes_)
        for (auto& root : scene->roots_) retire(*root);
    if (persistent_)
        for (auto& root : persistent_->roots_) retire(*root);
    scenes_.clear();
    persistent_.reset();
    // Catches routines that onDisable or onDestroy hooks started after the first stopAll.
    routines_->stopAll();
    if (currentWorld() == this) currentWorld() = previousCurrent_;
}

World* World::current() { return currentWorld(); }

// --- frame loop ---

void World::step() { step(options_.fixedFrameStep); }

void World::step(float dt) {
    time_.frameCount += 1;
    time_.deltaTime = dt;
    time_.time += dt;

    input_.beginFrame();

    time_.fixedAccumulator += dt;
    // Uses up the accumulated time in whole fixed steps and carries the rest over. With a
    // fixedDeltaTime of 0.02 and a dt of 0.05, two steps run and 0.01 stays for the next frame.
    // The epsilon lets a sum that rounding left just short still count as a full step.
    while (time_.fixedAccumulator + Time::kEpsilon >= time_.fixedDeltaTime) {
        time_.fixedAccumulator -= time_.fixedDeltaTime;
        // The count is taken up front, so behaviours registered by a hook wait for the next pass.
        // Indexing is needed because such a registration can reallocate the array. Starts run
        // later in the frame, so a new behaviour gets no fixed step before its onStart.
        for (std::size_t i = 0, n = behaviours_.size(); i < n; ++i) {
            Behaviour* b = behaviours_[i];
            if (b && b->started_ && b->liveEnabled_ && !b->destroyQueued_) b->onFixedStep();
        }
        physics_->simulate(time_.fixedDeltaTime);
    }
    // The epsilon can let a step take slightly more than was there; the tiny negative rest is
    // dropped.
    if (time_.fixedAccumulator < 0) time_.fixedAccumulator = 0;

    runStarts();
    runUpdates();
    routines_->resumeAll();
    tweens_->advance(dt);
    runLateUpdates();
    if (renderer_) renderer_->render(*this);
    endOfFrame();
}

void World::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

// Tests the condition before each step, so the result is 0 if it already holds. A result equal to
// maxFrames doesn't tell whether the condition was met, as it isn't tested again after the last
// step.
int World::stepUntil(const std::function<bool()>& done, int maxFrames) {
    int n = 0;
    while (n < maxFrames && !done()) {
        step();
        ++n;
    }
    return n;
}

void World::runStarts() {
    // The size is read again on each turn, so a behaviour added by an onStart is started in this
    // same pass and gets its onUpdate this frame.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || b->started_ || b->destroyQueued_ || !b->liveEnabled_) continue;
        // Set before the hook, so a nested pass can't call onStart a second time.
        b->started_ = true;
        b->onStart();
    }
}

void World::runUpdates() {
    for (std::size_t i = 0, n = behaviours_.size(); i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->liveEnabled_ && !b->destroyQueued_) b->onUpdate();
    }
}

void World::runLateUpdates() {
    for (std::size_t i = 0, n = behaviours_.size(); i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->liveEnabled_ && !b->destroyQueued_) b->onLateUpdate();
    }
}

void World::endOfFrame() {
    // Destruction may queue more destruction; run until the queues are empty.
    for (int round = 0; round < 64 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++round) {
        // The queue is moved out first, because hooks may call destroy and append to it while this
        // batch is walked. Handles whose target went earlier, such as a component freed along with
        // its object, read as null and are skipped. Whatever is left after 64 rounds stays queued
        // for the next frame.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : components)
            if (Component* c = ref.get()) destroyComponentNow(*c);
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& ref : objects)
            if (SceneObject* o = ref.get()) destroyNow(*o);
    }
    compactBehaviours();
    compactLists();

    std::vector<Pending> due;
    std::vector<Pending> later;
    // Only completions queued in an earlier frame are due: one queued during frame 10 runs at the
    // end of frame 11. pending_ is replaced before the callbacks run, so they can call
    // completeLater themselves.
    for (auto& p : pending_) (p.frame < time_.frameCount ? due : later).push_back(std::move(p));
    pending_ = std::move(later);
    for (auto& p : due) p.complete();
}

void World::completeLater(std::function<void()> complete) {
    pending_.push_back({time_.frameCount, std::move(complete)});
}

// Unlike the per-frame hooks, this also reaches enabled behaviours that haven't had their onStart
// yet.
void World::sendAppPause(bool paused) {
    for (std::size_t i = 0; i < behaviours_.size(); ++i)
        if (Behaviour* b = behaviours_[i]; b && b->liveEnabled_) b->onAppPause(paused);
}

// --- scenes ---

Scene& World::createScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(*this, std::move(name)));
    Scene& scene = *scenes_.back();
    if (!active_) active_ = &scene;
    return scene;
}

// Does nothing for the persistent scene. The hooks run while the scene is still in the list; it is
// then taken out and active_ moves to the first remaining scene, or null, before the memory is
// freed. The caller's reference is dead afterwards.
void World::unloadScene(Scene& scene) {
    if (&scene == persistent_.get()) return;
    for (auto& root : scene.roots_) retire(*root);
    scene.loaded_ = false;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == scenes_.end()) return;
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (active_ == owned.get()) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    owned.reset();
}

Scene* World::findScene(std::string_view name) const {
    for (const auto& s : scenes_)
        if (s->name() == name) return s.get();
    if (persistent_ && persistent_->name() == name) return persistent_.get();
    return nullptr;
}

std::vector<Scene*> World::scenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) out.push_back(s.get());
    if (persistent_) out.push_back(persistent_.get());
    return out;
}

Scene& World::persistentScene() {
    // Made on first use and kept outside scenes_, so active_ never falls back to it when a scene
    // is unloaded.
    if (!persistent_) {
        persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
        persistent_->persistent_ = true;
    }
    return *persistent_;
}

// --- objects ---

SceneObject* World::createObject(std::string name, SceneObject* parent) {
    return adopt(std::make_unique<SceneObject>(std::move(name)), parent);
}

// Takes ownership of the tree. With a parent, the scene argument is ignored in favour of the
// parent's scene; with neither, the active scene is used, or a new "Untitled" one. The links and
// scene pointers are set before objectEntered, since hooks run there.
SceneObject* World::adopt(std::unique_ptr<SceneObject> tree, SceneObject* parent, Scene* scene) {
    if (!tree) return nullptr;
    SceneObject* raw = tree.get();
    if (parent) {
        tree->parent_ = parent;
        parent->children_.push_back(std::move(tree));
        scene = parent->scene_;
    } else {
        if (!scene) scene = active_ ? active_ : &createScene("Untitled");
        scene->roots_.push_back(std::move(tree));
    }
    raw->forEachInTree([&](SceneObject& o) { o.scene_ = scene; });
    raw->markDirty();
    objectEntered(*raw);
    return raw;
}

// Sets the world pointer and registers components across the whole tree first, and only then
// refreshes activity. An onCreate hook can therefore rely on the rest of its tree being in the
// world.
void World::objectEntered(SceneObject& tree) {
    tree.forEachInTree([&](SceneObject& o) {
        o.world_ = this;
        for (auto& c : o.components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->registered_) {
                b->registered_ = true;
                b->registryIndex_ = behaviours_.size();
                behaviours_.push_back(b);
            }
            list(*c);
        }
    });
    tree.refreshActive();
}

void World::componentAdded(Component& component) {
    if (auto* b = dynamic_cast<Behaviour*>(&component); b && !b->registered_) {
        b->registered_ = true;
        b->registryIndex_ = behaviours_.size();
        behaviours_.push_back(b);
    }
    list(component);
    // On an active object this can run onCreate and onEnable before the call returns.
    refreshComponent(component);
}

void World::list(Component& c) {
    if (c.listed_) return;
    ListKey key = c.listKey();
    if (!key) return;
    auto& entries = lists_[key];
    c.listed_ = true;
    c.listIndex_ = entries.size();
    entries.push_back(&c);
}

void World::unlist(Component& c) {
    if (!c.listed_) return;
    c.listed_ = false;
    // listKey is virtual, so this has to run while the component is still whole; from the base
    // destructor the derived key would be lost.
    auto it = lists_.find(c.listKey());
    if (it == lists_.end() || c.listIndex_ >= it->second.size() || it->second[c.listIndex_] != &c) return;
    it->second[c.listIndex_] = nullptr;
    listsHaveHoles_ = true;
}

void World::compactLists() {
    if (!listsHaveHoles_) return;
    for (auto& [key, entries] : lists_) {
        // Closes the gaps in place and keeps the order: [A, null, C] becomes [A, C], and C's
        // stored index drops from 2 to 1. The write position never passes the read position.
        std::size_t out = 0;
        for (Component* c : entries)
            if (c) {
                c->listIndex_ = out;
                entries[out++] = c;
            }
        entries.resize(out);
    }
    listsHaveHoles_ = false;
}

namespace {
// Scene index, root index, then child indices down to `o`.
std::vector<std::size_t> treePath(const SceneObject& o, const std::vector<Scene*>& scenes) {
    std::vector<std::size_t> path;
    const SceneObject* at = &o;
    for (; at->parent(); at = at->parent()) path.push_back(std::size_t(at->siblingIndex()));
    // An object found under no scene's roots keeps the scene index one past the last, so it sorts
    // after all placed objects. The third child of the second root in the first scene gets {0, 1,
    // 2}.
    std::size_t root = 0, scene = scenes.size();
    for (std::size_t s = 0; s < scenes.size(); ++s) {
        const auto& roots = scenes[s]->roots();
        for (std::size_t r = 0; r < roots.size(); ++r)
            if (roots[r].get() == at) {
                scene = s;
                root = r;
            }
    }
    path.push_back(root);
    path.push_back(scene);
    std::reverse(path.begin(), path.end());
    return path;
}
}  // namespace

bool World::comesBefore(const SceneObject& a, const SceneObject& b) const {
    if (&a == &b) return false;
    const std::vector<Scene*> all = scenes();
    // Paths compare lexicographically, so a parent, being a prefix of its descendants' paths,
    // comes before them: {0, 1} precedes {0, 1, 2}.
    return treePath(a, all) < treePath(b, all);
}

void World::activityChanged(SceneObject& object) { object.refreshActive(); }

void World::enabledChanged(Component& component) { refreshComponent(component); }

void World::refreshComponent(Component& c) {
    // Hooks may change the state again (an onCreate that disables itself); settle it.
    for (int guard = 0; guard < 8; ++guard) {
        // Each turn makes at most one transition and then reads the state afresh, as a hook may
        // have disabled, moved or detached the component. A new enabled component on an active
        // object takes three turns: onCreate, onEnable, settled. The turn limit ends hooks that
        // keep flipping the state.
        SceneObject* o = c.owner_;
        if (!o || o->world_ != this) return;
        bool active = o->activeInHierarchy_;
        if (active && !c.created_) {
            c.created_ = true;
            c.onCreate();
            continue;
        }
        bool live = active && c.enabled_ && c.created_;
        if (live != c.liveEnabled_) {
            c.liveEnabled_ = live;
            if (live)
                c.onEnable();
            else
                c.onDisable();
            continue;
        }
        // Routines stop when the object is inactive; disabling just the behaviour leaves them
        // running.
        if (!active)
            if (auto* b = dynamic_cast<Behaviour*>(&c)) routines_->stopOwnedBy(b);
        return;
    }
}

SceneObject* World::instantiate(const SceneObject& source, SceneObject* parent) {
    return adopt(std::make_unique<SceneObject>(source), parent);
}

SceneObject* World::instantiate(const SceneObject& source, const Vec3& position, const Quat& rotation,
                                SceneObject* parent) {
    auto copy = std::make_unique<SceneObject>(source);
    SceneObject* raw = copy.get();
    // Placed before it enters the world, so its hooks already see where it stands.
    if (parent) {
        // The parent is lent only while the world-space setters run, so that they can work out
        // local values from it. It is cleared again because adopt makes the real link.
        copy->parent_ = parent;
        copy->setPosition(position);
        copy->setRotation(rotation);
        copy->parent_ = nullptr;
    } else {
        copy->localPosition_ = position;
        copy->localRotation_ = glm::normalize(rotation);
    }
    adopt(std::move(copy), parent);
    return raw;
}

void World::makePersistent(SceneObject& object) {
    SceneObject& root = *object.root();
    // Without the second test, a root with no scene would match a persistent scene that hasn't
    // been made yet, both being null.
    if (root.scene_ == persistent_.get() && persistent_) return;
    // The whole tree moves, even when the call names a child. The reference to the root stays
    // valid, as only its ownership changes hands.
    auto owned = root.detach();
    if (!owned) return;
    Scene& target = persistentScene();
    target.roots_.push_back(std::move(owned));
    root.forEachInTree([&](SceneObject& o) { o.scene_ = &target; });
}

void World::destroy(SceneObject* object) {
    if (!object || object->destroyQueued_) return;
    // The whole subtree is flagged at once, so its remaining update hooks are skipped this frame,
    // but only the top object is queued. Repeated calls are ignored.
    object->forEachInTree([](SceneObject& o) {
        o.destroyQueued_ = true;
        for (auto& c : o.components_) c->destroyQueued_ = true;
    });
    destroyObjects_.push_back(Ref<SceneObject>(object));
}

void World::destroy(Component* component) {
    if (!component || component->destroyQueued_) return;
    component->destroyQueued_ = true;
    destroyComponents_.push_back(Ref<Component>(component));
}

// Runs the closing hooks without freeing anything. Each flag is cleared before its hook, so a
// second call fires nothing twice, and onDisable or onDestroy runs only if its counterpart did.
void World::retireComponent(Component& c) {
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        routines_->stopOwnedBy(b);
        if (b->registered_ && b->registryIndex_ < behaviours_.size() && behaviours_[b->registryIndex_] == b) {
            // Nulled rather than erased: this can happen inside a loop over behaviours_, and
            // erasing would shift the entries behind it.
            behaviours_[b->registryIndex_] = nullptr;
            behavioursHaveHoles_ = true;
        }
        b->registered_ = false;
    }
    unlist(c);
    if (c.liveEnabled_) {
        c.liveEnabled_ = false;
        c.onDisable();
    }
    if (c.created_) {
        c.created_ = false;
        c.onDestroy();
    }
}

// Goes from the top down, an object's components before its children. It sets the flags itself
// because unloadScene and the destructor come here without going through destroy.
void World::retire(SceneObject& object) {
    object.destroyQueued_ = true;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        object.components_[i]->destroyQueued_ = true;
        retireComponent(*object.components_[i]);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) retire(*object.children_[i]);
}

void World::destroyNow(SceneObject& object) {
    // Hooks run while the object still has its parent and scene; only then is it detached and
    // freed.
    retire(object);
    std::unique_ptr<SceneObject> owned = object.detach();
    owned.reset();
}

void World::destroyComponentNow(Component& component) {
    retireComponent(component);
    SceneObject* owner = component.owner_;
    if (!owner) return;
    auto& list = owner->components_;
    // Looked up after the hooks have run, since they may have changed the component list. Erasing
    // the entry frees the component.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) list.erase(it);
}

void World::compactBehaviours() {
    if (!behavioursHaveHoles_) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        if (Behaviour* b = behaviours_[i]) {
            // retireComponent finds the slot through this index, so it has to follow each move.
            b->registryIndex_ = out;
            behaviours_[out++] = b;
        }
    }
    behaviours_.resize(out);
    behavioursHaveHoles_ = false;
}

// Searches depth first, with the persistent scene last, and returns the first match. An inactive
// object hides its whole subtree.
SceneObject* World::findActive(std::string_view name) const {
    SceneObject* found = nullptr;
    std::function<bool(SceneObject&)> search = [&](SceneObject& o) {
        if (!o.activeInHierarchy_) return false;
        if (o.name_ == name) {
            found = &o;
            return true;
        }
        for (auto& c : o.children_)
            if (search(*c)) return true;
        return false;
    };
    for (Scene* scene : scenes())
        for (const auto& root : scene->roots_)
            if (search(*root)) return found;
    return nullptr;
}

}  // namespace eng
