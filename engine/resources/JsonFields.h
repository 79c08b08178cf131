#pragma once
// Reading component fields from template and scene files.
//   readField(j, "fieldOfView", fieldOfView_);   // absent: value kept; wrong type: throws
// Vectors are arrays [x, y(, z(, w))]; colours are [r, g, b(, a)] in 0..1 or "#rrggbb(aa)";
// rotations are Euler degrees [x, y, z].
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace eng {

// A field that is present but cannot be read. `what()` names the field.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Vec2 jsonVec2(const nlohmann::json& j);
Vec3 jsonVec3(const nlohmann::json& j);
Vec4 jsonVec4(const nlohmann::json& j);
Color jsonColor(const nlohmann::json& j);
nlohmann::json toJson(const Vec3& v);
nlohmann::json toJson(const Color& c);

namespace detail {
template <class T>
void convert(const nlohmann::json& j, T& out) {
    if constexpr (std::is_same_v<T, Vec2>) out = jsonVec2(j);
    else if constexpr (std::is_same_v<T, Vec3>) out = jsonVec3(j);
    else if constexpr (std::is_same_v<T, Vec4>) out = jsonVec4(j);
    else if constexpr (std::is_same_v<T, Color>) out = jsonColor(j);
    else if constexpr (std::is_same_v<T, Quat>) out = eulerToQuat(jsonVec3(j));
    else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) throw FieldError("expected true or false");
        out = j.get<bool>();
    } else if constexpr (std::is_arithmetic_v<T>) {
        if (!j.is_number()) throw FieldError("expected a number");
        out = j.get<T>();
    } else if constexpr (std::is_enum_v<T>) {
        if (!j.is_number_integer()) throw FieldError("expected a whole number");
        out = T(j.get<int>());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) throw FieldError("expected a string");
        out = j.get<std::string>();
    } else {
        out = j.get<T>();
    }
}
}  // namespace detail

template <class T>
void readField(const nlohmann::json& fields, const char* name, T& out) {
    auto it = fields.find(name);
    if (it == fields.end()) return;
    try {
        detail::convert(*it, out);
    } catch (const FieldError& e) {
        throw FieldError(std::string("field \"") + name + "\": " + e.what());
    } catch (const nlohmann::json::exception& e) {
        throw FieldError(std::string("field \"") + name + "\": " + e.what());
    }
}

}  // namespace eng
