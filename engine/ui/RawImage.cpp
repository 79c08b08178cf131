/*
 * Shows one texture as a single tinted quad: onCreate loads the path that readJson stored, and a
 * setter that changes something marks the vertices dirty so that the quad is built anew.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/resources/JsonFields.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/UiPath.h"

namespace eng {

void RawImage::readJson(const nlohmann::json& j) {
    Graphic::readJson(j);
    readField(j, "texture", texturePath_);
    // Seeded with the current rectangle, which stands if readField writes nothing.
    Vec4 uv(uvRect_.x, uvRect_.y, uvRect_.width, uvRect_.height);
    readField(j, "uvRect", uv);
    uvRect_ = Rect(uv.x, uv.y, uv.z, uv.w);
}

void RawImage::onCreate() {
    Graphic::onCreate();
    // A texture set before creation wins over the path, and without a world there are no resources
    // to load from.
    if (texture_ || texturePath_.empty() || !world()) return;
    texture_ = world()->resources().load<Texture>(texturePath_);
    if (!texture_)
        log::error("UI: texture \"" + texturePath_ + "\" of " + uiObjectPath(owner()) + " could not be loaded");
    setVerticesDirty();
}

void RawImage::setTexture(std::shared_ptr<const Texture> texture) {
    if (texture == texture_) return;
    texture_ = std::move(texture);
    setVerticesDirty();
}

void RawImage::setUvRect(const Rect& uv) {
    if (uv == uvRect_) return;
    uvRect_ = uv;
    setVerticesDirty();
}

void RawImage::populateMesh(VertexStream& out, const Rect& rect, Vec2) {
    out.addRect(rect.min(), rect.max(), uvRect_.min(), uvRect_.max(), color());
}

}  // namespace eng
