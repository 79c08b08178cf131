#pragma once
// The base of every drawn UI element (Image, RawImage, Text): a colour, whether it takes
// pointer hits, an optional material, and the vertex stream it hands to the renderer.
//
// The stream is rebuilt on demand (mesh()) when it is out of date: a field changed
// (setVerticesDirty), the rectangle or the transform chain moved, the screen size changed,
// or a mesh effect on the object was turned on or off. A rebuild fills the stream in local
// units, passes it through the object's active mesh effects in component order, then maps
// it to the canvas plane and applies the tint.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/ui/VertexStream.h"

namespace eng {

class Canvas;
class Material;
class MeshEffect;
class Texture;
class UiRect;

class Graphic : public Component {
public:
    Graphic() = default;
    // A copy has its own, not yet built, vertex stream.
    Graphic(const Graphic& other);

    // Fields: "color", "raycastTarget", "material" (a material resource path).
    void readJson(const nlohmann::json& fields) override;
    void onCreate() override;
    void onEnable() override { setVerticesDirty(); }
    void onDisable() override { setVerticesDirty(); }

    Color color() const { return color_; }
    void setColor(const Color& c);
    void setAlpha(float alpha) { setColor({color_.r, color_.g, color_.b, alpha}); }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }
    const std::shared_ptr<const Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<const Material> material) { material_ = std::move(material); }
    // A multiplier on the vertex colours kept apart from color() (buttons tint with it).
    Color tint() const { return tint_; }
    void setTint(const Color& tint);
    // The texture the renderer samples; null means plain white.
    virtual std::shared_ptr<const Texture> mainTexture() const { return nullptr; }

    UiRect* rectTransform() const;
    Canvas* canvas() const;
    // Active and enabled, below a canvas that is shown.
    bool isShown() const;
    // Shown, a raycast target, and the screen point (pixels) inside its rectangle.
    bool raycast(Vec2 point, Vec2 screen);

    void setVerticesDirty() { dirty_ = true; }
    // The up-to-date stream, in canvas-plane positions (see VertexStream.h).
    const VertexStream& mesh(Vec2 screen);
    const VertexStream& mesh();
    // Counts rebuilds, so a renderer can keep uploaded buffers until it changes.
    std::uint64_t meshVersion() const { return meshVersion_; }

protected:
    // Fills `out` in local units for the rectangle `rect` (relative to the pivot).
    virtual void populateMesh(VertexStream& out, const Rect& rect, Vec2 screen) = 0;
    // Extra reasons a subclass has to rebuild (a font atlas that started over).
    virtual bool meshOutdated() const { return false; }
    // Pixels per local unit of this graphic on a screen of that size (the canvas's scale).
    float pixelScale(Vec2 screen) const;

private:
    std::vector<const MeshEffect*> activeEffects() const;

    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
    std::shared_ptr<const Material> material_;
    std::string materialPath_;

    bool dirty_ = true;
    Rect lastRect_;
    Vec2 lastScreen_{0, 0};
    Mat4 lastMatrix_{1.f};
    std::vector<const MeshEffect*> lastEffects_;
    VertexStream local_;
    VertexStream mesh_;
    std::uint64_t meshVersion_ = 0;
};

}  // namespace eng
