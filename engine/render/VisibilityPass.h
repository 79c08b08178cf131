#pragma once
// What each camera would draw, without drawing: for every active camera in order of depth,
// the active mesh renderers on its layers whose bounds are in its view. They are marked
// visible, and the behaviours on their objects hear onWillRender(camera), once per camera.
// Headless worlds use it as their render backend so that behaviours that react to being
// drawn work the same as in a window.
#include <vector>

#include "engine/render/RenderBackend.h"

namespace eng {

class Camera;
class MeshRenderer;
class World;

// Enabled cameras on active objects, lowest depth first (ties keep scene order).
std::vector<Camera*> camerasByDepth(World& world);

// One pass over `world` for a screen of width x height pixels. Renderers not seen by any
// camera end up not visible.
void runVisibilityPass(World& world, int screenWidth, int screenHeight);

class VisibilityBackend : public RenderBackend {
public:
    // Uses the world's screen size.
    void render(World& world) override;
};

}  // namespace eng
