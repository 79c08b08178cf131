/*
 * Turns a sprite and its display settings into vertices for Graphic's stream. readJson() only
 * stores the settings and the sprite path; onCreate() loads the sprite, and populateMesh() later
 * picks the imagegeometry shape for the type. Whatever shapes the vertices marks them dirty when
 * set, while the texture is read from the sprite through mainTexture(). With no sprite the uvs
 * span 0 to 1 and the texture is null.
 */
#include "engine/ui/Image.h"

#include "engine/core/Log.h"
#include "engine/render/JsonEnum.h"
#include "engine/render/Sprite.h"
#include "engine/resources/JsonFields.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/UiPath.h"
#include "engine/ui/UiRect.h"

namespace eng {

// The path splits at the first '#', so "Sheet#a#b" looks for the sprite "a#b" in "Sheet". A sheet
// that fails to load and a name it lacks both end in the same error and a null result.
std::shared_ptr<const Sprite> loadUiSprite(World& world, const std::string& path, const std::string& user) {
    std::shared_ptr<const Sprite> sprite;
    if (auto hash = path.find('#'); hash != std::string::npos) {
        if (auto sheet = world.resources().load<SpriteSheet>(path.substr(0, hash))) sprite = sheet->find(path.substr(hash + 1));
    } else {
        sprite = world.resources().load<Sprite>(path);
    }
    if (!sprite) log::error("UI: sprite \"" + path + "\" of " + user + " could not be loaded");
    return sprite;
}

void Image::readJson(const nlohmann::json& j) {
    Graphic::readJson(j);
    readField(j, "sprite", spritePath_);
    readEnumField<Type>(j, "imageType", type_, {{"Simple", Type::Simple}, {"Sliced", Type::Sliced}, {"Filled", Type::Filled}});
    readField(j, "preserveAspect", preserveAspect_);
    readEnumField<FillMethod>(j, "fillMethod", fillMethod_,
                              {{"Horizontal", FillMethod::Horizontal},
                               {"Vertical", FillMethod::Vertical},
                               {"Radial360", FillMethod::Radial360}});
    readEnumField<FillOrigin>(j, "fillOrigin", fillOrigin_,
                              {{"Bottom", FillOrigin::Bottom},
                               {"Top", FillOrigin::Top},
                               {"Left", FillOrigin::Left},
                               {"Right", FillOrigin::Right}});
    readField(j, "fillAmount", fillAmount_);
    // The field is written directly, past setFillAmount(), so the 0 to 1 range has to be enforced
    // here as well.
    fillAmount_ = clamp01(fillAmount_);
    readField(j, "fillClockwise", fillClockwise_);
    readField(j, "fillCenter", fillCenter_);
}

void Image::onCreate() {
    Graphic::onCreate();
    // A sprite set before creation is kept and the path is not loaded.
    if (!sprite_ && !spritePath_.empty() && world()) sprite_ = loadUiSprite(*world(), spritePath_, uiObjectPath(owner()));
    setVerticesDirty();
}

void Image::setSprite(std::shared_ptr<const Sprite> sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    setVerticesDirty();
}

void Image::setType(Type type) {
    type_ = type;
    setVerticesDirty();
}

void Image::setPreserveAspect(bool on) {
    preserveAspect_ = on;
    setVerticesDirty();
}

void Image::setFillMethod(FillMethod method) {
    fillMethod_ = method;
    setVerticesDirty();
}

void Image::setFillOrigin(FillOrigin origin) {
    fillOrigin_ = origin;
    setVerticesDirty();
}

void Image::setFillAmount(float amount) {
    amount = clamp01(amount);
    // Compared after clamping, so passing 1.5 to an image that is already full costs no rebuild.
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    setVerticesDirty();
}

void Image::setFillClockwise(bool clockwise) {
    fillClockwise_ = clockwise;
    setVerticesDirty();
}

void Image::setFillCenter(bool on) {
    fillCenter_ = on;
    setVerticesDirty();
}

void Image::setNativeSize() {
    UiRect* r = rectTransform();
    if (!r || !sprite_) return;
    // A sprite of 64 by 32 pixels at 50 pixels per unit gets 100 / 50 = 2 units per pixel, so 128
    // by 64. A value of 0 or less falls back to 1 instead of dividing by it.
    const float unitsPerPixel = sprite_->pixelsPerUnit > 0 ? 100.f / sprite_->pixelsPerUnit : 1.f;
    r->setSize(sprite_->rect.size() * unitsPerPixel);
}

std::shared_ptr<const Texture> Image::mainTexture() const { return sprite_ ? sprite_->texture : nullptr; }

void Image::populateMesh(VertexStream& out, const Rect& rect, Vec2) {
    const Vec4 uv = sprite_ ? sprite_->uv() : Vec4(0, 0, 1, 1);
    const Color c = color();
    Rect r = rect;
    // Sliced images are left out, as their borders keep their size while the middle stretches to
    // the whole rectangle. A filled image is fitted first, so its fill amount counts over the
    // fitted area.
    if (preserveAspect_ && sprite_ && type_ != Type::Sliced) {
        const UiRect* ui = rectTransform();
        r = imagegeometry::preserveAspect(rect, sprite_->rect.size(), ui ? ui->pivot() : Vec2(0.5f));
    }
    switch (type_) {
        case Type::Simple: imagegeometry::simple(out, r, uv, c); break;
        case Type::Sliced: {
            // Without a border there is nothing to slice, and an empty texture would make the
            // divisions by its size below meaningless.
            if (!sprite_ || !sprite_->hasBorder() || !sprite_->texture || sprite_->texture->empty()) {
                imagegeometry::simple(out, r, uv, c);
                break;
            }
            const float unitsPerPixel = sprite_->pixelsPerUnit > 0 ? 100.f / sprite_->pixelsPerUnit : 1.f;
            const Vec4 px = sprite_->border;
            const float tw = float(sprite_->texture->width()), th = float(sprite_->texture->height());
            // The border goes in twice, in local units and in uvs. At 200 pixels per unit an 8
            // pixel border is 8 * 0.5 = 4 units wide, and on a 64 pixel wide texture it spans 8 /
            // 64 = 0.125 in u. The divisor is the whole texture's size, not the sprite's, because
            // uvs run over the whole texture.
            imagegeometry::sliced(out, r, uv, px * unitsPerPixel, Vec4(px.x / tw, px.y / th, px.z / tw, px.w / th), c,
                                  fillCenter_);
            break;
        }
        case Type::Filled:
            imagegeometry::filled(out, r, uv, fillMethod_, fillOrigin_, fillAmount_, fillClockwise_, c);
            break;
    }
}

}  // namespace eng
