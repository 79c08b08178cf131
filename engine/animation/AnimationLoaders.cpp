/*
 * Connects animator controllers to the resource system: registration hands over a loader for .json
 * files, and that loader parses the file through AnimatorController::fromJson without needing
 * Resources itself.
 */
#include "engine/animation/AnimationLoaders.h"

#include "engine/animation/AnimatorController.h"
#include "engine/render/JsonFile.h"
#include "engine/resources/Resources.h"

namespace eng {

std::shared_ptr<AnimatorController> loadAnimatorControllerFile(const std::string& file, Resources&) {
    return loadJsonAsset<AnimatorController>(file, [](const nlohmann::json& j) { return AnimatorController::fromJson(j); });
}

void registerAnimationLoaders(Resources& resources) {
    resources.registerLoader<AnimatorController>({".json"}, loadAnimatorControllerFile);
}

}  // namespace eng
