#pragma once
// Resources by path (filled in by the resources module).
#include <string>
namespace eng {
class World;
class Resources {
public:
    Resources(World& world, std::string assetsDir) : world_(world), assetsDir_(std::move(assetsDir)) {}
    const std::string& assetsDir() const { return assetsDir_; }

private:
    World& world_;
    std::string assetsDir_;
};
}  // namespace eng
