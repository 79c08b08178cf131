/*
 * Gathers the shown UI of a world into batches and serves drawing and picking from that one list.
 * visit walks a tree depth first, opening a batch at an outermost canvas or an overriding nested
 * one and adding graphics to the batch in force. The batches are then sorted, meshed in order, and
 * searched in reverse for raycasts.
 */
#include "engine/ui/UiCanvases.h"

#include <algorithm>
#include <unordered_set>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace eng {

namespace {

// current is the index of the batch in force, -1 while no canvas is above; an index stays valid
// when push_back reallocates the vector. A disabled canvas ends the walk there, hiding even
// enabled canvases below it.
void visit(SceneObject& o, std::vector<UiCanvasBatch>& batches, int current, Vec2 screen) {
    if (!o.activeInHierarchy()) return;
    for (Canvas* c : o.getComponents<Canvas>()) {
        if (!c->enabled()) return;
        if (current < 0) {
            c->updateLayout(screen);
        }
        if (current < 0 || c->overrideSorting()) {
            batches.push_back({c, c->rootCanvas(), c->effectiveSortingOrder(), {}});
            current = int(batches.size()) - 1;
        }
    }
    if (current >= 0)
        for (Graphic* g : o.getComponents<Graphic>())
            if (g->isActiveAndEnabled()) batches[std::size_t(current)].graphics.push_back(g);
    for (std::size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), batches, current, screen);
}

}  // namespace

std::vector<UiCanvasBatch> collectUiCanvases(World& world, Vec2 screen) {
    std::vector<UiCanvasBatch> batches;
    // Only trees that hold a canvas somewhere are walked (a course holds thousands of objects
    // and none).
    std::unordered_set<const SceneObject*> withCanvas;
    for (Canvas* c : world.listed<Canvas>()) withCanvas.insert(c->object().root());
    for (Scene* scene : world.scenes())
        for (std::size_t i = 0; i < scene->roots().size(); ++i)
            if (withCanvas.count(scene->roots()[i].get())) visit(*scene->roots()[i], batches, -1, screen);
    // Stability keeps hierarchy order among equals: orders 0, 5, 0 become 0, 0, 5 with the first
    // canvas still under the third.
    std::stable_sort(batches.begin(), batches.end(),
                     [](const UiCanvasBatch& a, const UiCanvasBatch& b) { return a.sortingOrder < b.sortingOrder; });
    return batches;
}

void buildUiMeshes(const std::vector<UiCanvasBatch>& batches, Vec2 screen) {
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& b : batches)
            for (Graphic* g : b.graphics) g->mesh(screen);
}

std::vector<Graphic*> raycastUi(const std::vector<UiCanvasBatch>& batches, Vec2 point, Vec2 screen) {
    std::vector<Graphic*> hits;
    for (auto b = batches.rbegin(); b != batches.rend(); ++b)
        for (auto g = b->graphics.rbegin(); g != b->graphics.rend(); ++g)
            if ((*g)->raycast(point, screen)) hits.push_back(*g);
    return hits;
}

// Collects and lays out the canvases afresh on each call; for several points in one frame, collect
// once and use the other overload.
std::vector<Graphic*> raycastUi(World& world, Vec2 point) {
    Vec2 screen(float(world.screen().width), float(world.screen().height));
    return raycastUi(collectUiCanvases(world, screen), point, screen);
}

}  // namespace eng
