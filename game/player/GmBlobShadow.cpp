#include "game/player/GmBlobShadow.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace Game {

void GmBlobShadow::onStart() {
    m_BaseScale = object().localScale();
    follow();
}

void GmBlobShadow::onLateUpdate() { follow(); }

void GmBlobShadow::follow() {
    eng::SceneObject& self = object();
    const eng::SceneObject* owner = self.parent();
    if (!owner) return;
    const eng::Vec3 p = owner->position();
    const float height = p.y - FloorY;
    if (auto* renderer = self.getComponent<eng::MeshRenderer>()) renderer->setEnabled(height > -0.05f);
    self.setPosition(eng::Vec3(p.x, FloorY + Lift, p.z));
    const float k = 1.f / (1.f + std::max(0.f, height) / HalfSizeHeight);
    // The disc is a quad turned face up: its local x and y lie on the floor.
    self.setLocalScale(eng::Vec3(m_BaseScale.x * k, m_BaseScale.y * k, m_BaseScale.z));
}

}  // namespace Game
