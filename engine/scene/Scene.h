#pragma once
// A loaded scene: a name and the root objects it owns.
#include <memory>
#include <string>
#include <vector>

namespace eng {

class SceneObject;
class World;

class Scene {
public:
    Scene(World& world, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    World& world() const { return world_; }
    bool isLoaded() const { return loaded_; }
    // Persistent scenes survive a scene change that replaces the loaded scenes.
    bool isPersistent() const { return persistent_; }

    std::vector<SceneObject*> rootObjects() const;
    SceneObject* findRoot(std::string_view name) const;
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

private:
    friend class World;
    friend class SceneObject;
    World& world_;
    std::string name_;
    bool loaded_ = true;
    bool persistent_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace eng
