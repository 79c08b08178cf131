#pragma once
// The engine instance: scenes and their objects, the frame loop in its fixed order, and the
// services every behaviour reaches (time, random, input, screen, routines, tweens, physics,
// resources, scene loading, platform services).
//
// One frame, in this order:
//  1. input snapshot (Input::beginFrame)
//  2. fixed physics steps of 0.02 s for the accumulated frame time: behaviours' onFixedStep,
//     rigid bodies, trigger enter/leave callbacks
//  3. onStart of every behaviour not yet started (active and enabled)
//  4. onUpdate
//  5. frame routines resume
//  6. tweens advance and call back
//  7. onLateUpdate
//  8. render (a render backend, if one is set)
//  9. end of frame: queued destructions, then asynchronous loads requested in an earlier
//     frame complete
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace eng {

class Behaviour;
class Component;
class RoutineScheduler;
class Tweens;
class Physics;
class Resources;
class SceneLoader;
class RenderBackend;
struct RenderSettings;
struct Services;

struct Screen {
    int width = 540;
    int height = 960;
    float dpi = 160;
};

struct WorldOptions {
    std::string assetsDir;          // empty: PETAL_ASSETS from the environment, else the build's
    std::uint64_t seed = 12345;
    float fixedFrameStep = 1.f / 60.f;  // the step used by step() without an argument
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The most recently created world that is still alive (static facades reach it).
    static World* current();

    // --- frame loop ---
    void step();            // one frame with the fixed frame step
    void step(float dt);    // one frame of dt seconds
    void stepFrames(int frames);
    // Steps until `done` is true or `maxFrames` frames have passed; returns frames stepped.
    int stepUntil(const std::function<bool()>& done, int maxFrames);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    Screen& screen() { return screen_; }
    RoutineScheduler& routines() { return *routines_; }
    Tweens& tweens() { return *tweens_; }
    Physics& physics() { return *physics_; }
    Resources& resources() { return *resources_; }
    SceneLoader& sceneLoader() { return *sceneLoader_; }
    Services& services() { return *services_; }
    void setRenderBackend(RenderBackend* backend) { renderer_ = backend; }
    RenderBackend* renderBackend() const { return renderer_; }
    // Ambient light, sky and fog of this world (defined in engine/render/RenderSettings.cpp).
    RenderSettings& renderSettings();
    const std::string& assetsDir() const { return assetsDir_; }

    // --- scenes ---
    Scene& createScene(std::string name);
    // Unloads at once: every object of the scene is destroyed (onDisable, onDestroy).
    void unloadScene(Scene& scene);
    Scene* findScene(std::string_view name) const;
    std::vector<Scene*> scenes() const;  // loaded, in load order (the persistent one last)
    Scene* activeScene() const { return active_; }
    void setActiveScene(Scene* scene) { active_ = scene; }
    Scene& persistentScene();

    // --- objects ---
    // A new empty object under `parent`, or a root of the active scene.
    SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
    // Places a detached tree under `parent` (or as a root of `scene`, default the active one).
    SceneObject* adopt(std::unique_ptr<SceneObject> tree, SceneObject* parent = nullptr, Scene* scene = nullptr);
    // Copies a template or a live object. With a parent the copy's local values are the
    // source's; without, it becomes a root with the source's values as world values.
    SceneObject* instantiate(const SceneObject& source, SceneObject* parent = nullptr);
    SceneObject* instantiate(const SceneObject& source, const Vec3& position, const Quat& rotation,
                             SceneObject* parent = nullptr);
    // Keeps a root object alive across scene changes.
    void makePersistent(SceneObject& root);
    // Queued to the end of the frame.
    void destroy(SceneObject* object);
    void destroy(Component* component);

    // Global search by name among active objects of the loaded scenes.
    SceneObject* findActive(std::string_view name) const;
    template <class T>
    T* findFirst(bool includeInactive = false) const {
        for (Scene* scene : scenes())
            for (const auto& root : scene->roots())
                if (auto* t = root->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Scene* scene : scenes())
            for (const auto& root : scene->roots()) {
                auto found = root->getComponentsInChildren<T>(includeInactive);
                out.insert(out.end(), found.begin(), found.end());
            }
        return out;
    }

    // Every component of a listed type (see Component::listKey) in this world's scenes,
    // active or not, in the order they entered the world.
    template <class T>
    std::vector<T*> listed() const {
        std::vector<T*> out;
        auto it = lists_.find(listKeyOf<T>());
        if (it == lists_.end()) return out;
        out.reserve(it->second.size());
        for (Component* c : it->second)
            if (c) out.push_back(static_cast<T*>(c));
        return out;
    }
    // Whether `a` comes before `b` in scene order: scenes in load order (the persistent one
    // last), then depth first in child order, as findAll lists them.
    bool comesBefore(const SceneObject& a, const SceneObject& b) const;

    // Runs `complete` at the end of a later frame than this one (asynchronous loads).
    void completeLater(std::function<void()> complete);
    // Tells every behaviour of the open scenes that the app was paused or resumed.
    void sendAppPause(bool paused);

    // --- used by SceneObject and Component ---
    void objectEntered(SceneObject& object);  // a subtree was placed into this world
    void componentAdded(Component& component);
    void activityChanged(SceneObject& object);  // activeInHierarchy may have changed below it
    void enabledChanged(Component& component);
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

private:
    void refreshComponent(Component& component);
    void runStarts();
    void runUpdates();
    void runLateUpdates();
    void endOfFrame();
    void destroyNow(SceneObject& object);
    void destroyComponentNow(Component& component);
    void retire(SceneObject& object);  // lifecycle end of a subtree before deletion
    void retireComponent(Component& component);
    void compactBehaviours();
    void list(Component& component);
    void unlist(Component& component);
    void compactLists();

    std::string assetsDir_;
    WorldOptions options_;
    Time time_;
    Random random_;
    Input input_;
    Screen screen_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<SceneLoader> sceneLoader_;
    std::unique_ptr<Services> services_;
    RenderBackend* renderer_ = nullptr;
    std::shared_ptr<RenderSettings> renderSettings_;

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;

    std::vector<Behaviour*> behaviours_;  // update order; null where one was removed
    bool behavioursHaveHoles_ = false;
    std::unordered_map<ListKey, std::vector<Component*>> lists_;  // null where one was removed
    bool listsHaveHoles_ = false;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    struct Pending {
        std::int64_t frame;
        std::function<void()> complete;
    };
    std::vector<Pending> pending_;
    bool tearingDown_ = false;
    World* previousCurrent_ = nullptr;
};

}  // namespace eng
