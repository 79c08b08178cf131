#include "engine/resources/Resources.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace eng {

// Placeholder bodies; the resources module fills them in.
Resources::Resources(World& world, std::string assetsDir) : world_(world), assetsDir_(std::move(assetsDir)) {}
Resources::~Resources() = default;
std::optional<std::string> Resources::findFile(std::string_view, const std::vector<std::string>&) const { return {}; }
std::optional<std::string> Resources::readText(const std::string&) const { return {}; }
const SceneObject* Resources::loadTemplate(std::string_view) { return nullptr; }
void Resources::clearCache() { cache_.clear(); }
std::shared_ptr<const void> Resources::loadErased(std::type_index, std::string_view) { return {}; }
void Resources::queueAsync(std::function<void()> complete) { world_.completeLater(std::move(complete)); }

}  // namespace eng
