#pragma once
// A UI image of a whole texture, with a uv rectangle (x, y, w, h): values beyond 0..1
// repeat the texture (the renderer samples UI textures with wrap mode repeat), so moving
// x or y scrolls it.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

class RawImage : public Cloneable<RawImage, Graphic> {
public:
    std::string_view typeName() const override { return "RawImage"; }
    // Fields (besides Graphic's): "texture" (a texture resource path), "uvRect" [x, y, w, h].
    void readJson(const nlohmann::json& fields) override;
    void onCreate() override;

    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<const Texture> texture);
    const Rect& uvRect() const { return uvRect_; }
    void setUvRect(const Rect& uv);

    std::shared_ptr<const Texture> mainTexture() const override { return texture_; }

protected:
    void populateMesh(VertexStream& out, const Rect& rect, Vec2 screen) override;

private:
    std::shared_ptr<const Texture> texture_;
    std::string texturePath_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace eng
