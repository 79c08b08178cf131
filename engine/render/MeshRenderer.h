#pragma once
// Draws a mesh with one or more materials (each material draws the whole mesh, in order).
//
// Shared materials are the assets themselves: a change to one shows on every renderer that
// uses it. material() / materials() give this renderer's own copies, made from the shared
// ones on first access, so tinting one flower leaves the others alone. Copying a renderer (a
// template copy) copies its own materials again, so copies never share them.
#include <memory>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace eng {

class MeshRenderer : public Cloneable<MeshRenderer> {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other);

    std::string_view typeName() const override { return "MeshRenderer"; }
    ListKey listKey() const override { return listKeyOf<MeshRenderer>(); }
    // Fields: "mesh" (a resource path; "Primitive/Box" etc. are generated), "materials" (a
    // list of material paths; "material" for one), "color" (gives this renderer its own
    // material with that main colour). Assets are loaded through the current world's
    // resources; a missing one is logged and left out.
    void readJson(const nlohmann::json& fields) override;

    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

    // --- shared materials ---
    std::shared_ptr<Material> sharedMaterial() const { return shared_.empty() ? nullptr : shared_[0]; }
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return shared_; }
    // Replace the materials; this renderer's own copies are dropped.
    void setSharedMaterial(std::shared_ptr<Material> material);
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // --- this renderer's own materials (copies made on first access) ---
    // Null when the renderer has no material.
    Material* material();
    const std::vector<std::shared_ptr<Material>>& materials();
    // Makes `material` this renderer's own first material, as it is (not copied).
    void setMaterial(std::shared_ptr<Material> material);
    bool hasOwnMaterials() const { return own_; }

    // What is drawn: the own materials once made, else the shared ones.
    const std::vector<std::shared_ptr<Material>>& drawnMaterials() const { return own_ ? instances_ : shared_; }

    // The layer is the object's.
    int layer() const;
    // The mesh's bounds around the object's world placement (empty bounds at the object's
    // position without a mesh).
    Bounds worldBounds() const;

    // Set by the renderer each frame: whether some camera drew it in the last frame.
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

private:
    void makeOwn();

    std::shared_ptr<const Mesh> mesh_;
    std::vector<std::shared_ptr<Material>> shared_;
    std::vector<std::shared_ptr<Material>> instances_;
    bool own_ = false;
    bool visible_ = false;
};

}  // namespace eng
