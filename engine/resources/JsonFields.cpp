/*
 * Converts JSON arrays and strings to vectors and colours, and some of them back, throwing
 * FieldError on a wrong shape. The messages leave out the field's name because readField catches
 * them and puts it in front.
 */
#include "engine/resources/JsonFields.h"

#include <cstdlib>

namespace eng {

namespace {
// The index must exist, since operator[] on a const array does not check it; callers run
// expectArray first.
float number(const nlohmann::json& j, std::size_t i) {
    if (!j[i].is_number()) throw FieldError("expected numbers in the array");
    return jsonNumber<float>(j[i]);
}
void expectArray(const nlohmann::json& j, std::size_t minSize, std::size_t maxSize) {
    if (!j.is_array() || j.size() < minSize || j.size() > maxSize)
        throw FieldError("expected an array of " + std::to_string(minSize) +
                         (minSize == maxSize ? "" : " to " + std::to_string(maxSize)) + " numbers");
}
}  // namespace

Vec2 jsonVec2(const nlohmann::json& j) {
    expectArray(j, 2, 2);
    return {number(j, 0), number(j, 1)};
}

Vec3 jsonVec3(const nlohmann::json& j) {
    expectArray(j, 3, 3);
    return {number(j, 0), number(j, 1), number(j, 2)};
}

Vec4 jsonVec4(const nlohmann::json& j) {
    expectArray(j, 4, 4);
    return {number(j, 0), number(j, 1), number(j, 2), number(j, 3)};
}

Color jsonColor(const nlohmann::json& j) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // The length check comes first, so s[0] and the two-character pieces below exist.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') throw FieldError("expected \"#rrggbb\" or \"#rrggbbaa\"");
        auto byte = [&](std::size_t at) {
            char* end = nullptr;
            std::string part = s.substr(at, 2);
            long v = std::strtol(part.c_str(), &end, 16);
            // strtol stops at the first character that is not a hex digit: "1g" leaves end on the
            // g and is refused.
            if (!end || *end) throw FieldError("bad hex colour \"" + s + "\"");
            return int(v);
        };
        // "#ff8000" gives 255, 128, 0 and, having no fourth pair, alpha 255.
        return Color::fromBytes(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
    }
    expectArray(j, 3, 4);
    return {number(j, 0), number(j, 1), number(j, 2), j.size() == 4 ? number(j, 3) : 1.f};
}

nlohmann::json toJson(const Vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }
// Writes alpha as well, giving the four-number form that jsonColor accepts.
nlohmann::json toJson(const Color& c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }

}  // namespace eng
