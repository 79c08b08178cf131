#pragma once
// Tween service (filled in by the tween module).
namespace eng {
class World;
class Tweens {
public:
    explicit Tweens(World& world) : world_(world) {}
    void advance(float dt);

private:
    World& world_;
};
}  // namespace eng
