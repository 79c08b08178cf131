#pragma once
// Animator controllers as files: Resources::load<AnimatorController>("Animation/Runner")
// reads "<assets>/Animation/Runner.json" (see AnimatorController.h for the format).
#include <memory>
#include <string>

namespace eng {

class Resources;
class AnimatorController;

void registerAnimationLoaders(Resources& resources);
std::shared_ptr<AnimatorController> loadAnimatorControllerFile(const std::string& file, Resources& resources);

}  // namespace eng
