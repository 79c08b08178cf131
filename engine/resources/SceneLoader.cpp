/*
 * Opens and unloads scenes by name for a World. loadNow works in two stages: readSceneFile turns
 * the JSON into detached root objects while the open scenes stay as they are, and then the old
 * scenes go, the new one is created and the roots are adopted into it. The async calls queue a
 * callback through completeLater and return a shared SceneOperation that the callback fills in.
 */
#include "engine/resources/SceneLoader.h"

#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateReader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace eng {

namespace {

// The root objects of a scene file, detached; nothing when the file is missing or broken.
std::optional<std::vector<std::unique_ptr<SceneObject>>> readSceneFile(Resources& resources, const std::string& name) {
    const std::string path = "Scenes/" + name;
    auto file = resources.findFile(path, {".json"});
    if (!file) {
        log::error("scene \"" + name + "\": not found in " + resources.assetsDir() + " (no " + path + ".json)");
        return std::nullopt;
    }
    auto text = resources.readText(*file);
    if (!text) return std::nullopt;
    auto doc = parseJsonFile(*file, *text);
    if (!doc) return std::nullopt;
    if (!doc->is_object()) {
        log::error(jsonPlace(*file, "") + ": expected an object with \"objects\", found " + doc->type_name());
        return std::nullopt;
    }
    // A key starting with "_" passes without a warning: rfind from position 0 can match only at
    // the very start, so "_note" is accepted and "my_note" is reported.
    for (auto it = doc->begin(); it != doc->end(); ++it)
        if (it.key() != "name" && it.key() != "objects" && it.key().rfind('_', 0) != 0)
            log::warning(jsonPlace(*file, "") + ": unknown key \"" + it.key() + "\" ignored");
    if (auto given = doc->find("name"); given != doc->end() && !(given->is_string() && *given == name))
        log::warning(jsonPlace(*file, "/name") + ": the scene is opened as \"" + name + "\", the name given here is ignored");

    std::vector<std::unique_ptr<SceneObject>> roots;
    auto objects = doc->find("objects");
    // A file without "objects" is a valid empty scene, so this is an empty list and not the
    // nullopt that stands for failure.
    if (objects == doc->end()) return roots;
    if (!objects->is_array()) {
        log::error(jsonPlace(*file, "/objects") + ": expected an array of objects, found " + objects->type_name());
        return std::nullopt;
    }
    TemplateReader reader(
        *file, [&](const std::string& ref, const std::string& place) { return resources.resolveTemplate(ref, place); },
        ComponentRegistry::global());
    // A root that read() refuses is dropped and the others still load. The place keeps the index
    // in the file: if entry 1 fails, entry 2 becomes the second root but is logged as /objects/2.
    for (std::size_t i = 0; i < objects->size(); ++i)
        if (auto root = reader.read((*objects)[i], "/objects/" + std::to_string(i))) roots.push_back(std::move(root));
    return roots;
}

}  // namespace

SceneLoader::SceneLoader(World& world) : world_(world) {}

Scene* SceneLoader::loadNow(std::string_view name, LoadMode mode) {
    const std::string sceneName(name);
    auto roots = readSceneFile(world_.resources(), sceneName);
    if (!roots) return nullptr;

    // This comes after the file has been read, so a failed load leaves the open scenes alone, and
    // before createScene, so the new scene is not in the loop.
    if (mode == LoadMode::Single)
        for (Scene* open : world_.scenes())
            if (!open->isPersistent()) world_.unloadScene(*open);
    Scene& scene = world_.createScene(sceneName);
    // Set before the roots are adopted, so their onCreate and onEnable already find the new scene
    // active.
    if (mode == LoadMode::Single) world_.setActiveScene(&scene);

    // In file order: a root's onCreate / onEnable see the roots before it; onStart, a frame
    // later, sees them all.
    for (auto& root : *roots) world_.adopt(std::move(root), nullptr, &scene);
    return &scene;
}

std::shared_ptr<SceneOperation> SceneLoader::loadAsync(std::string_view name, LoadMode mode) {
    auto operation = std::make_shared<SceneOperation>();
    // The name is copied because the view may point at text that is gone when the callback runs.
    // The loader itself must still exist then.
    world_.completeLater([this, operation, sceneName = std::string(name), mode] {
        operation->scene = loadNow(sceneName, mode);
        operation->failed = operation->scene == nullptr;
        operation->progress = 1;
        operation->isDone = true;
    });
    return operation;
}

std::shared_ptr<SceneOperation> SceneLoader::unloadAsync(std::string_view name) {
    auto operation = std::make_shared<SceneOperation>();
    world_.completeLater([this, operation, sceneName = std::string(name)] {
        // Looked up when the callback runs, so a scene that went away since the request ends as
        // failed.
        Scene* scene = world_.findScene(sceneName);
        if (!scene || scene->isPersistent()) {
            log::error("scene \"" + sceneName + "\": " + (scene ? "the persistent scene cannot be unloaded" : "not loaded, nothing to unload"));
            operation->failed = true;
        } else {
            world_.unloadScene(*scene);
        }
        operation->progress = 1;
        operation->isDone = true;
    });
    return operation;
}

}  // namespace eng
