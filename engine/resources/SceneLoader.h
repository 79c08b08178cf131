#pragma once
// Scenes by name (filled in by the resources module).
namespace eng {
class World;
class SceneLoader {
public:
    explicit SceneLoader(World& world) : world_(world) {}

private:
    [[maybe_unused]] World& world_;
};
}  // namespace eng
