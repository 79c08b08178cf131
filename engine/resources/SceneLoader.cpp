#include "engine/resources/SceneLoader.h"

namespace eng {
// Placeholder bodies; the resources module fills them in.
SceneLoader::SceneLoader(World& world) : world_(world) {}
std::shared_ptr<SceneOperation> SceneLoader::loadAsync(std::string_view, LoadMode) { return std::make_shared<SceneOperation>(); }
std::shared_ptr<SceneOperation> SceneLoader::unloadAsync(std::string_view) { return std::make_shared<SceneOperation>(); }
Scene* SceneLoader::loadNow(std::string_view, LoadMode) { (void)world_; return nullptr; }
}  // namespace eng
