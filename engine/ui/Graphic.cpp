/*
 * Keeps a UI element's vertex stream current and answers whether it is shown or hit. mesh()
 * gathers the rectangle, the matrix to the canvas plane and the active effects, and returns the
 * cached stream if they match the last build. Otherwise the subclass fills local_ through
 * populateMesh(), the effects edit it, and the transformed, tinted result goes to mesh_. Setters
 * only raise dirty_, so several changes cost one rebuild at the next mesh() call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/resources/JsonFields.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/UiPath.h"
#include "engine/ui/UiRect.h"

namespace eng {

// The cached state keeps its defaults, with dirty_ true, so the first mesh() call on the copy
// builds. The material pointer is shared, and onCreate() then has nothing to load.
Graphic::Graphic(const Graphic& other)
    : Component(other),
      color_(other.color_),
      tint_(other.tint_),
      raycastTarget_(other.raycastTarget_),
      material_(other.material_),
      materialPath_(other.materialPath_) {}

void Graphic::readJson(const nlohmann::json& j) {
    Component::readJson(j);
    readField(j, "color", color_);
    readField(j, "raycastTarget", raycastTarget_);
    readField(j, "material", materialPath_);
}

void Graphic::onCreate() {
    // A material already set, by code or by copying, wins over the path.
    if (materialPath_.empty() || material_ || !world()) return;
    material_ = world()->resources().load<Material>(materialPath_);
    if (!material_)
        log::error("UI: material \"" + materialPath_ + "\" of " + uiObjectPath(owner()) +
                   " could not be loaded; drawn with the default UI material");
}

void Graphic::setColor(const Color& c) {
    if (c == color_) return;
    color_ = c;
    dirty_ = true;
}

void Graphic::setTint(const Color& tint) {
    if (tint == tint_) return;
    tint_ = tint;
    dirty_ = true;
}

UiRect* Graphic::rectTransform() const { return owner() ? object().getComponent<UiRect>() : nullptr; }

Canvas* Graphic::canvas() const { return owner() ? object().getComponentInParent<Canvas>() : nullptr; }

bool Graphic::isShown() const {
    if (!isActiveAndEnabled()) return false;
    Canvas* c = canvas();
    if (!c || !c->enabled()) return false;
    return c->isShown();
}

// Colour plays no part here, so a fully transparent graphic still takes hits.
bool Graphic::raycast(Vec2 point, Vec2 screen) {
    if (!raycastTarget_ || !isShown()) return false;
    UiRect* r = rectTransform();
    return r && r->containsScreenPoint(point, screen);
}

float Graphic::pixelScale(Vec2 screen) const {
    Canvas* c = canvas();
    return c ? c->scaleFactor(screen) : 1.f;
}

std::vector<const MeshEffect*> Graphic::activeEffects() const {
    std::vector<const MeshEffect*> out;
    if (!owner()) return out;
    for (const auto& c : object().components())
        if (auto* e = dynamic_cast<const MeshEffect*>(c.get()); e && e->isActiveAndEnabled()) out.push_back(e);
    return out;
}

const VertexStream& Graphic::mesh() { return mesh(uiScreenSize(owner())); }

const VertexStream& Graphic::mesh(Vec2 screen) {
    UiRect* r = rectTransform();
    if (r) r->sync(screen);
    Rect local = r ? r->rect(screen) : Rect{};
    Canvas* c = canvas();
    Mat4 toPlane = owner() ? object().localToWorld() : Mat4(1.f);
    if (c) toPlane = c->worldToPlane() * toPlane;
    auto effects = activeEffects();
    // Effects are compared by address: switching one on or off, or reordering them, causes a
    // rebuild, but a changed value inside an effect does not and needs setGraphicDirty().
    if (!dirty_ && local == lastRect_ && screen == lastScreen_ && toPlane == lastMatrix_ && effects == lastEffects_ &&
        !meshOutdated())
        return mesh_;

    // Cleared before the build, so a setVerticesDirty() made by populateMesh() or an effect
    // survives and forces another build on the next call.
    dirty_ = false;
    lastRect_ = local;
    lastScreen_ = screen;
    lastMatrix_ = toPlane;
    lastEffects_ = effects;
    ++meshVersion_;

    local_.clear();
    populateMesh(local_, local, screen);
    if (owner()) {
        // Effects may turn each other off or destroy themselves; look them up as they run.
        const auto& components = object().components();
        for (std::size_t i = 0; i < components.size(); ++i)
            if (auto* e = dynamic_cast<MeshEffect*>(components[i].get()); e && e->isActiveAndEnabled())
                e->modifyMesh(local_);
    }
    // Vertices are mapped one to one and in order below, so the indices carry over unchanged.
    mesh_.indices = local_.indices;
    mesh_.vertices.resize(local_.vertices.size());
    for (std::size_t i = 0; i < local_.vertices.size(); ++i) {
        const UiVertex& v = local_.vertices[i];
        Vec4 p = toPlane * Vec4(v.position, 0, 1);
        mesh_.vertices[i] = {Vec2(p), v.uv, v.color * tint_};
    }
    return mesh_;
}

Graphic* MeshEffect::graphic() const { return owner() ? object().getComponent<Graphic>() : nullptr; }

// Without a Graphic on the same object there is no stream to rebuild, and the call does nothing.
void MeshEffect::setGraphicDirty() const {
    if (Graphic* g = graphic()) g->setVerticesDirty();
}

}  // namespace eng
