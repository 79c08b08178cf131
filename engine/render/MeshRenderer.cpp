/*
 * Keeps two material lists for one mesh: the shared assets and this renderer's private copies,
 * with own_ telling which of them is in force. Loading fills the shared list, and the first call
 * that needs private materials goes through makeOwn, which fills the other. Replacing the shared
 * list throws the copies away, so any tint has to be applied after it.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/resources/JsonFields.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace eng {

// Each own material is cloned, while the mesh and the shared materials stay common to both
// renderers. The copy starts as not visible, since no camera has drawn it yet.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Cloneable(other), mesh_(other.mesh_), shared_(other.shared_), own_(other.own_), visible_(false) {
    instances_.reserve(other.instances_.size());
    for (const auto& m : other.instances_) instances_.push_back(m ? std::make_shared<Material>(*m) : nullptr);
}

void MeshRenderer::readJson(const nlohmann::json& j) {
    Component::readJson(j);
    World* world = World::current();
    Resources* resources = world ? &world->resources() : nullptr;

    std::string meshPath;
    readField(j, "mesh", meshPath);
    if (!meshPath.empty()) {
        mesh_ = Mesh::byPath(resources, meshPath);
        if (!mesh_) log::warning("MeshRenderer: mesh \"" + meshPath + "\" is missing; nothing is drawn");
    }

    std::vector<std::string> paths;
    if (auto it = j.find("materials"); it != j.end()) {
        if (!it->is_array()) throw FieldError("field \"materials\": expected a list of material paths");
        for (const auto& p : *it) {
            if (!p.is_string()) throw FieldError("field \"materials\": expected a list of material paths");
            paths.push_back(p.get<std::string>());
        }
    }
    std::string single;
    readField(j, "material", single);
    // The single material goes in front: "material" A with "materials" [B, C] gives A, B, C, so A
    // is the one that "color" tints.
    if (!single.empty()) paths.insert(paths.begin(), single);
    if (!paths.empty()) {
        std::vector<std::shared_ptr<Material>> loaded;
        for (const auto& p : paths) {
            auto m = resources ? Material::loadShared(*resources, p) : nullptr;
            if (m) loaded.push_back(std::move(m));
            else log::warning("MeshRenderer: material \"" + p + "\" is missing; left out");
        }
        setSharedMaterials(std::move(loaded));
    }

    // This must follow the material fields, because setSharedMaterials would drop the tinted copy.
    // With no material at all, a default one is put in first so that there is something to copy
    // and tint.
    if (j.contains("color")) {
        Color c;
        readField(j, "color", c);
        if (shared_.empty()) shared_.push_back(std::make_shared<Material>("Lit", "Default"));
        if (Material* own = material()) own->setColor(c);
    }
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
    std::vector<std::shared_ptr<Material>> list;
    if (material) list.push_back(std::move(material));
    setSharedMaterials(std::move(list));
}

void MeshRenderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    shared_ = std::move(materials);
    instances_.clear();
    // Clearing the flag makes the next material() call copy from the new list.
    own_ = false;
}

void MeshRenderer::makeOwn() {
    if (own_) return;
    instances_.clear();
    for (const auto& m : shared_) {
        auto copy = std::make_shared<Material>(*m);
        copy->setName(m->name() + " (Instance)");
        instances_.push_back(std::move(copy));
    }
    own_ = true;
}

Material* MeshRenderer::material() {
    makeOwn();
    return instances_.empty() ? nullptr : instances_[0].get();
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    makeOwn();
    return instances_;
}

// A null material changes no slot, but the own copies have been made by then. Later slots keep
// their copies.
void MeshRenderer::setMaterial(std::shared_ptr<Material> material) {
    makeOwn();
    if (!material) return;
    if (instances_.empty()) instances_.push_back(std::move(material));
    else instances_[0] = std::move(material);
}

int MeshRenderer::layer() const { return owner() ? object().layer() : 0; }

Bounds MeshRenderer::worldBounds() const {
    // Without an owner there is no transform to apply, so the bounds stay in mesh space.
    if (!owner()) return mesh_ ? mesh_->bounds : Bounds{};
    if (!mesh_) return {object().position(), Vec3(0)};
    return mesh_->bounds.transformed(object().localToWorld());
}

}  // namespace eng
