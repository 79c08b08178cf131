/*
 * Works out which mesh renderers each active camera sees, marks them visible and notifies the
 * behaviours on their objects. All flags are cleared first and the candidates collected once; each
 * camera then tests every candidate afresh, because the hooks it calls can change the scene during
 * the pass.
 */
#include "engine/render/VisibilityPass.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace eng {

std::vector<Camera*> camerasByDepth(World& world) {
    std::vector<Camera*> cameras;
    for (Camera* c : world.findAll<Camera>())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    return cameras;
}

void runVisibilityPass(World& world, int w, int h) {
    // Inactive renderers are included so that one switched off since the last pass loses its
    // visible flag too.
    std::vector<MeshRenderer*> renderers = world.findAll<MeshRenderer>(/*includeInactive=*/true);
    for (MeshRenderer* r : renderers) r->setVisible(false);
    std::vector<Ref<MeshRenderer>> live;
    for (MeshRenderer* r : renderers)
        if (r->isActiveAndEnabled() && r->mesh()) live.emplace_back(r);

    for (Camera* camera : camerasByDepth(world)) {
        Ref<Camera> keep(camera);
        for (const Ref<MeshRenderer>& ref : live) {
            MeshRenderer* r = ref.get();
            // A hook may have switched things off earlier in the pass.
            if (!keep || !r || !r->isActiveAndEnabled()) continue;
            if (!camera->drawsLayer(r->layer()) || !camera->canSee(r->worldBounds(), w, h)) continue;
            r->setVisible(true);
            SceneObject& object = r->object();
            // Indexed, with size() read again each turn, because a hook that adds a component
            // could invalidate an iterator.
            for (std::size_t i = 0; i < object.components().size(); ++i)
                if (auto* b = dynamic_cast<Behaviour*>(object.components()[i].get()); b && b->isActiveAndEnabled())
                    b->onWillRender(*camera);
        }
    }
}

void VisibilityBackend::render(World& world) { runVisibilityPass(world, world.screen().width, world.screen().height); }

}  // namespace eng
