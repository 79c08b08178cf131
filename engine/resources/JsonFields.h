#pragma once
// Reading component fields from template and scene files.
//   readField(j, "fieldOfView", fieldOfView_);   // absent: value kept; wrong type: throws
// Vectors are arrays [x, y(, z(, w))]; colours are [r, g, b(, a)] in 0..1 or "#rrggbb(aa)";
// rotations are Euler degrees [x, y, z].
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace eng {

// A field that is present but cannot be read. `what()` names the field.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A JSON number as T, checked: a value T cannot hold (1e20 for an int, 1e39 for a float, -1
// for an unsigned) throws a FieldError saying so rather than wrapping or being undefined.
template <class T>
T jsonNumber(const nlohmann::json& j) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    if (!j.is_number()) throw FieldError("expected a number");
    using L = std::numeric_limits<T>;
    auto outOfRange = [&]() {
        return FieldError(j.dump() + " is outside the range of " +
                          (std::is_integral_v<T> ? std::string("a whole number field (") + std::to_string(L::lowest()) +
                                                       " to " + std::to_string(L::max()) + ")"
                                                 : std::string("a number field")));
    };
    if (j.is_number_float()) {
        const double v = j.get<double>();
        if (!std::isfinite(v)) throw FieldError("expected a finite number");
        if constexpr (std::is_integral_v<T>) {
            // Compared as doubles: the bounds of a 64-bit type round outwards, hence >=.
            if (v < double(L::lowest()) || v >= double(L::max()) + 1.0) throw outOfRange();
        } else {
            if (std::fabs(v) > double(L::max())) throw outOfRange();
        }
        return T(v);
    }
    if constexpr (std::is_floating_point_v<T>) {
        return j.is_number_unsigned() ? T(j.get<std::uint64_t>()) : T(j.get<std::int64_t>());
    } else if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > std::uint64_t(L::max())) throw outOfRange();
        return T(v);
    } else {
        const auto v = j.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (v < 0 || std::uint64_t(v) > std::uint64_t(L::max())) throw outOfRange();
        } else {
            if (v < std::int64_t(L::lowest()) || v > std::int64_t(L::max())) throw outOfRange();
        }
        return T(v);
    }
}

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
        out = jsonNumber<T>(j);
    } else if constexpr (std::is_enum_v<T>) {
        if (!j.is_number_integer()) throw FieldError("expected a whole number");
        out = T(jsonNumber<int>(j));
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
