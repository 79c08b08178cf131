#pragma once
// A UI image: a sprite (or plain white) drawn over the rectangle, simple, nine-sliced or
// filled (see ImageGeometry.h for the fill shapes).
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/ImageGeometry.h"

namespace eng {

class Sprite;

class Image : public Cloneable<Image, Graphic> {
public:
    enum class Type { Simple, Sliced, Filled };

    std::string_view typeName() const override { return "Image"; }
    // Fields (besides Graphic's): "sprite" (a sprite resource path, or "SheetPath#SpriteName"
    // for a sprite of a sprite sheet), "imageType" ("Simple" | "Sliced" | "Filled"; not "type",
    // which names the component in a file),
    // "preserveAspect", "fillMethod" ("Horizontal" | "Vertical" | "Radial360"), "fillOrigin"
    // ("Bottom" | "Top" | "Left" | "Right"), "fillAmount", "fillClockwise", "fillCenter".
    void readJson(const nlohmann::json& fields) override;
    void onCreate() override;

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<const Sprite> sprite);
    Type type() const { return type_; }
    void setType(Type type);
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on);
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod method);
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(FillOrigin origin);
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);  // clamped to 0..1
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool clockwise);
    bool fillCenter() const { return fillCenter_; }
    void setFillCenter(bool on);

    // Sizes the rectangle to the sprite's pixels (at 100 pixels per unit, one canvas unit
    // per pixel).
    void setNativeSize();

    std::shared_ptr<const Texture> mainTexture() const override;

protected:
    void populateMesh(VertexStream& out, const Rect& rect, Vec2 screen) override;

private:
    std::shared_ptr<const Sprite> sprite_;
    std::string spritePath_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    FillMethod fillMethod_ = FillMethod::Radial360;
    FillOrigin fillOrigin_ = FillOrigin::Bottom;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool fillCenter_ = true;
};

// Loads "Path" as a sprite, or "SheetPath#Name" as a sprite of a sheet; null (and an error
// naming `user`) when it cannot.
std::shared_ptr<const Sprite> loadUiSprite(World& world, const std::string& path, const std::string& user);

}  // namespace eng
