#pragma once
// Draws what a world's scenes hold. The window platform provides one; headless runs have none.
namespace eng {
class World;
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Phase 8 of the frame: cameras by depth, UI canvases by sorting order.
    virtual void render(World& world) = 0;
};
}  // namespace eng
