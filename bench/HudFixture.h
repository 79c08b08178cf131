#pragma once
// A HUD of `count` UI elements for the render benchmark (filled in once UI drawing lands).
namespace eng {
class World;
}
namespace bench {
inline void buildHud(eng::World&, int) {}
}  // namespace bench
