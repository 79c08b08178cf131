/*
 * Computes sprite rectangles and texture coordinates, and builds sheets from parsed JSON. fromJson
 * turns each rect to a bottom-left origin once, so uv() only has to divide by the texture size. A
 * sheet read from JSON and its sprites share ownership of one texture.
 */
#include "engine/render/Sprite.h"

#include <nlohmann/json.hpp>

#include "engine/resources/JsonFields.h"

namespace eng {

Sprite::Sprite(std::shared_ptr<const Texture> tex, std::string n) : name(std::move(n)), texture(std::move(tex)) {
    if (texture) rect = Rect(0, 0, float(texture->width()), float(texture->height()));
}

Sprite::Sprite(std::shared_ptr<const Texture> tex, const Rect& r, std::string n)
    : name(std::move(n)), texture(std::move(tex)), rect(r) {}

Vec4 Sprite::uv() const {
    // Without a texture size there is nothing to divide by, so the result falls back to the full
    // 0..1 range.
    if (!texture || texture->empty()) return {0, 0, 1, 1};
    const float w = float(texture->width()), h = float(texture->height());
    return {rect.x / w, rect.y / h, rect.xMax() / w, rect.yMax() / h};
}

std::shared_ptr<const Sprite> SpriteSheet::find(std::string_view name) const {
    // Linear scan: fromJson accepts duplicate names, and later ones can be reached only through
    // sprites.
    for (const auto& s : sprites)
        if (s->name == name) return s;
    return nullptr;
}

std::shared_ptr<SpriteSheet> SpriteSheet::fromJson(const nlohmann::json& j, std::shared_ptr<const Texture> texture) {
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->texture = texture;
    if (!j.is_object()) throw FieldError("expected an object with \"sprites\"");
    float ppu = 100;
    readField(j, "pixelsPerUnit", ppu);
    auto list = j.find("sprites");
    if (list == j.end()) return sheet;
    if (!list->is_array()) throw FieldError("field \"sprites\": expected an array");
    const float texHeight = texture ? float(texture->height()) : 0.f;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& e = (*list)[i];
        std::string where = "sprite " + std::to_string(i);
        try {
            if (!e.is_object()) throw FieldError("expected an object");
            auto s = std::make_shared<Sprite>();
            s->texture = texture;
            // Set before the sprite's own fields are read: readField leaves it alone when the
            // sprite has no pixelsPerUnit and overwrites it otherwise.
            s->pixelsPerUnit = ppu;
            readField(e, "name", s->name);
            if (!s->name.empty()) where += " \"" + s->name + "\"";
            Vec4 r(0);
            if (!e.contains("rect")) throw FieldError("field \"rect\" is missing");
            readField(e, "rect", r);
            if (r.z <= 0 || r.w <= 0) throw FieldError("field \"rect\": width and height must be positive");
            // r holds x, y, width, height. On a texture 256 pixels high, [10, 20, 32, 48] gets y =
            // 256 - 20 - 48 = 188.
            s->rect = Rect(r.x, texHeight - r.y - r.w, r.z, r.w);
            readField(e, "pivot", s->pivot);
            readField(e, "border", s->border);
            readField(e, "pixelsPerUnit", s->pixelsPerUnit);
            sheet->sprites.push_back(std::move(s));
        } catch (const std::exception& ex) {
            // One bad sprite rejects the whole sheet; the prefix gives its index and, once read,
            // its name.
            throw FieldError(where + ": " + ex.what());
        }
    }
    return sheet;
}

}  // namespace eng
