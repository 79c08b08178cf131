#pragma once
// Scenes by name, read from "Scenes/<name>" files under the assets folder. Loads complete at
// the end of a later frame than the one that asked; objects of a new scene get onCreate /
// onEnable then and onStart in the following frame.
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class World;
class Scene;

enum class LoadMode { Single, Additive };

struct SceneOperation {
    bool isDone = false;
    float progress = 0;
    Scene* scene = nullptr;  // the loaded scene (null after a failed load, or for an unload);
                             // valid while that scene stays loaded
    bool failed = false;
};

class SceneLoader {
public:
    explicit SceneLoader(World& world);
    // Single: every loaded scene but the persistent one is unloaded, and the new scene becomes
    // the active one. Additive: the scene opens beside the others.
    std::shared_ptr<SceneOperation> loadAsync(std::string_view name, LoadMode mode);
    std::shared_ptr<SceneOperation> unloadAsync(std::string_view name);
    // Loads at once (tools and tests). Null on a missing or broken scene file (logged), and
    // then nothing is unloaded. Single mode unloads at once: not for a behaviour of a scene
    // it would unload (use loadAsync there).
    Scene* loadNow(std::string_view name, LoadMode mode);

private:
    World& world_;
};

}  // namespace eng
