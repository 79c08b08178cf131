#pragma once
// A sprite: a rectangle of a texture, with a pivot and a nine-slice border, as UI images and
// icons use it. A sprite sheet is one texture with named sprites on it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace eng {

class Resources;

class Sprite {
public:
    Sprite() = default;
    // The whole texture, pivot in the middle.
    explicit Sprite(std::shared_ptr<const Texture> texture, std::string name = "");
    Sprite(std::shared_ptr<const Texture> texture, const Rect& rect, std::string name = "");

    std::string name;
    std::shared_ptr<const Texture> texture;
    Rect rect;                          // pixels on the texture, origin bottom-left
    Vec2 pivot{0.5f, 0.5f};             // normalised within the rect, (0, 0) bottom-left
    Vec4 border{0, 0, 0, 0};            // nine-slice insets in pixels: left, bottom, right, top
    float pixelsPerUnit = 100;

    // The rect in texture coordinates: (u0, v0) bottom-left, (u1, v1) top-right.
    Vec4 uv() const;
    // The pivot in pixels from the rect's bottom-left corner.
    Vec2 pivotPixels() const { return {pivot.x * rect.width, pivot.y * rect.height}; }
    bool hasBorder() const { return border != Vec4(0); }
};

class SpriteSheet {
public:
    std::shared_ptr<const Texture> texture;
    std::vector<std::shared_ptr<const Sprite>> sprites;  // in file order

    // The first sprite named `name`, or null.
    std::shared_ptr<const Sprite> find(std::string_view name) const;

    // Reads a sheet description:
    //   {"texture": "UI/Icons", "pixelsPerUnit": 100,
    //    "sprites": [{"name": "Flower_Red", "rect": [x, y, w, h], "pivot": [0.5, 0.5],
    //                 "border": [l, b, r, t]}, ...]}
    // Rects are in pixels with y measured from the TOP of the image, as image editors show
    // them; they are stored bottom-left based (that needs the texture's height). Throws
    // FieldError naming the sprite and the field on a bad value.
    static std::shared_ptr<SpriteSheet> fromJson(const nlohmann::json& j, std::shared_ptr<const Texture> texture);
};

}  // namespace eng
