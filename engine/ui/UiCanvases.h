#pragma once
// The shown UI of a world in draw order, for the renderer and for pointer raycasts.
//
// Canvases draw by sorting order (lower first); canvases with the same order, and graphics
// within one canvas, draw in hierarchy order (scenes in load order, then depth first), so a
// later one is on top. A nested canvas with overrideSorting is a batch of its own; any other
// nested canvas draws with its parent's batch. Raycasts go the other way: topmost first.
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Canvas;
class Graphic;
class World;

struct UiCanvasBatch {
    Canvas* canvas = nullptr;      // the canvas whose sorting order the batch uses
    Canvas* rootCanvas = nullptr;  // where its graphics' vertices live (see VertexStream.h)
    int sortingOrder = 0;
    std::vector<Graphic*> graphics;  // active and enabled, first drawn first
};

// Every shown canvas of the world's open scenes, with its active and enabled graphics, in draw
// order. Lays out each root canvas for the screen on the way.
std::vector<UiCanvasBatch> collectUiCanvases(World& world, Vec2 screen);

// Brings every graphic's vertex stream up to date for the screen (texts whose font atlas grew
// while others were built are built again, so every stream of the frame agrees with the atlas).
void buildUiMeshes(const std::vector<UiCanvasBatch>& batches, Vec2 screen);

// The raycast-target graphics under a screen point, topmost first.
std::vector<Graphic*> raycastUi(const std::vector<UiCanvasBatch>& batches, Vec2 point, Vec2 screen);
std::vector<Graphic*> raycastUi(World& world, Vec2 point);

}  // namespace eng
